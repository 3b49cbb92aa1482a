// A canvas that writes every drawing call it receives into a log, one line each,
// so tests can see what reached the canvas and in which order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/headless_platform.h"
#include "graphics/text_layout.h"

// Clip and save state stay with the headless base class; the overrides here add the log. Tests
// compare whole lines, so a change to the wording or number format here breaks their expected
// strings. Coordinates are cut to integers, so 2.9 is logged as 2.
class TLogCanvas : public THeadlessCanvas {
 public:
  // A replayed text record compares this kind with the one it was recorded for, so a test picks a
  // different string to reach the other branch.
  explicit TLogCanvas(std::string AKind = "log") : fKind(std::move(AKind)) {}

  std::vector<std::string> Log;

  std::string_view CanvasKind() const override { return fKind; }
  // The opacity is not logged, and a gradient brush shows up by its Color field, not by its stops.
  void FillPath(const TPathData& Path, float, const TBrush& B) override {
    Log.push_back("fillpath " + std::to_string(Path.Count()) + " " + Hex(B.Color));
  }
  void DrawPath(const TPathData& Path, float, const TStrokeBrush& P) override {
    Log.push_back("drawpath " + std::to_string(Path.Count()) + " " + Hex(P.Color) + " w" +
                  std::to_string(P.Thickness));
  }
  void FillRect(const TRectF& R, float rx, float, float, const TBrush& B) override {
    Log.push_back("fillrect " + Rect(R) + " r" + std::to_string(int(rx)) + " " + Hex(B.Color));
  }
  void DrawRect(const TRectF& R, float rx, float, float, const TStrokeBrush& P) override {
    Log.push_back("drawrect " + Rect(R) + " r" + std::to_string(int(rx)) + " " + Hex(P.Color));
  }
  void FillEllipse(const TRectF& R, float, const TBrush& B) override {
    Log.push_back("fillellipse " + Rect(R) + " " + Hex(B.Color));
  }
  void DrawEllipse(const TRectF& R, float, const TStrokeBrush& P) override {
    Log.push_back("drawellipse " + Rect(R) + " " + Hex(P.Color));
  }
  void DrawBitmap(TBitmap&, const TRectF& S, const TRectF& D, float O, bool HighSpeed) override {
    Log.push_back("bitmap " + Rect(S) + " -> " + Rect(D) + (HighSpeed ? " nearest" : " smooth"));
  }
  void DrawTextLayout(TTextLayout& L, float) override {
    // The pointer is borrowed and is good only while the layout lives; tests use it to check
    // identity, not just equal content.
    LastLayout = &L;
    LastFontSize = L.Font().Size;
    Log.push_back("text " + std::to_string(int(L.TopLeft().X)) + "," +
                  std::to_string(int(L.TopLeft().Y)) + " size " +
                  std::to_string(L.Font().Size).substr(0, 4));
  }
  void SetMatrix(const TMatrix& M) override {
    // The base class must get the matrix too, or GetMatrix and the restoring of saved states would
    // not match what was set.
    THeadlessCanvas::SetMatrix(M);
    // Just the horizontal scale is logged, cut to three characters: 2.000000 becomes "2.0".
    Log.push_back("setmatrix " + std::to_string(M.m11).substr(0, 3));
  }
  void MultiplyMatrix(const TMatrix& M) override {
    THeadlessCanvas::MultiplyMatrix(M);
    Log.push_back("multiplymatrix");
  }

  TTextLayout* LastLayout = nullptr;
  float LastFontSize = 0;

 private:
  static std::string Hex(uint32_t c) {
    // A line needs 10 bytes: the sign, eight digits and the terminating zero.
    char b[16];
    std::snprintf(b, sizeof b, "#%08X", c);
    return b;
  }
  static std::string Rect(const TRectF& R) {
    return std::to_string(int(R.Left)) + "," + std::to_string(int(R.Top)) + "," +
           std::to_string(int(R.Right)) + "," + std::to_string(int(R.Bottom));
  }
  std::string fKind;
};
