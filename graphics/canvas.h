// The platform canvas: the drawing operations every painting path ends in.
// Coordinates are canvas units, transformed by the canvas matrix and limited by
// its clip; every fill and stroke is anti-aliased.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/brush.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/path_data.h"

class TBitmap;
class TTextLayout;

// What SaveState returns and RestoreState takes back: restoring goes back to the
// state before the matching save, undoing every later save too.
struct TCanvasSaveState {
  int32_t Level = -1;  // -1: nothing was saved
};

class TCanvas {
 public:
  TCanvas() = default;
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Canvases of one kind share one kind of text layout (see TMetaGraphics).
  virtual std::string_view CanvasKind() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;

  // Bracket drawing on a bitmap's canvas; drawing outside a scene starts one.
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;

  virtual void FillPath(const TPathData& Path, float Opacity, const TBrush& Brush) = 0;
  virtual void DrawPath(const TPathData& Path, float Opacity, const TStrokeBrush& Pen) = 0;
  // Rectangles with every corner rounded by XRadius / YRadius (0: square corners).
  virtual void FillRect(const TRectF& R, float XRadius, float YRadius, float Opacity,
                        const TBrush& Brush) = 0;
  virtual void DrawRect(const TRectF& R, float XRadius, float YRadius, float Opacity,
                        const TStrokeBrush& Pen) = 0;
  // The ellipse inscribed in R.
  virtual void FillEllipse(const TRectF& R, float Opacity, const TBrush& Brush) = 0;
  virtual void DrawEllipse(const TRectF& R, float Opacity, const TStrokeBrush& Pen) = 0;
  virtual void DrawLine(const TPointF& P1, const TPointF& P2, float Opacity,
                        const TStrokeBrush& Pen) = 0;
  // SrcRect of Bitmap (in bitmap pixels) into DstRect; HighSpeed draws without
  // interpolation.
  virtual void DrawBitmap(TBitmap& Bitmap, const TRectF& SrcRect, const TRectF& DstRect,
                          float Opacity, bool HighSpeed) = 0;
  virtual void DrawTextLayout(TTextLayout& Layout, float Opacity) = 0;
  // Replace pixels instead of blending: the whole canvas, or R under the matrix.
  virtual void Clear(uint32_t Color) = 0;
  virtual void ClearRect(const TRectF& R, uint32_t Color) = 0;

  virtual TMatrix GetMatrix() const = 0;
  virtual void SetMatrix(const TMatrix& M) = 0;
  // M is applied first, then the current matrix (drawing in M's local frame).
  virtual void MultiplyMatrix(const TMatrix& M) = 0;
  virtual TCanvasSaveState SaveState() = 0;
  virtual void RestoreState(const TCanvasSaveState& State) = 0;
  virtual void IntersectClipRect(const TRectF& R) = 0;
  // Removes R from the clip (drawing only outside it).
  virtual void ExcludeClipRect(const TRectF& R) = 0;
  virtual bool PtInPath(const TPointF& P, const TPathData& Path) const = 0;

  // A text layout of this canvas's kind.
  virtual std::unique_ptr<TTextLayout> CreateTextLayout() = 0;

  // The whole bitmap 1:1 with its top-left at (X, Y), opacity 1, without
  // interpolation when HighSpeed.
  void Draw(float X, float Y, bool HighSpeed, TBitmap& Bitmap);
};
