// A platform without a display or fonts: memory bitmaps whose canvas tracks its
// matrix, clip and saved states but paints nothing, and text measured with fixed
// metrics (TTextLayout's own). Engine runs that only need layout and display
// lists (tests, the recording canvas) work on it without any UI library.
#pragma once

#include <vector>

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/graphics_platform.h"

class THeadlessCanvas : public TCanvas {
 public:
  // The size is only reported back; it does not limit the clip or the drawing calls.
  THeadlessCanvas(int32_t AWidth = 0, int32_t AHeight = 0) : fWidth(AWidth), fHeight(AHeight) {}

  std::string_view CanvasKind() const override { return "headless"; }
  int32_t Width() const override { return fWidth; }
  int32_t Height() const override { return fHeight; }
  void SetSize(int32_t AWidth, int32_t AHeight) {
    fWidth = AWidth;
    fHeight = AHeight;
  }

  // Reports success although there is nothing to begin, so a caller that tests the result goes on
  // to draw.
  bool BeginScene() override { return true; }
  void EndScene() override {}
  void FillPath(const TPathData&, float, const TBrush&) override {}
  void DrawPath(const TPathData&, float, const TStrokeBrush&) override {}
  void FillRect(const TRectF&, float, float, float, const TBrush&) override {}
  void DrawRect(const TRectF&, float, float, float, const TStrokeBrush&) override {}
  void FillEllipse(const TRectF&, float, const TBrush&) override {}
  void DrawEllipse(const TRectF&, float, const TStrokeBrush&) override {}
  void DrawLine(const TPointF&, const TPointF&, float, const TStrokeBrush&) override {}
  void DrawBitmap(TBitmap&, const TRectF&, const TRectF&, float, bool) override {}
  void DrawTextLayout(TTextLayout&, float) override {}
  void Clear(uint32_t) override {}
  void ClearRect(const TRectF&, uint32_t) override {}

  TMatrix GetMatrix() const override { return fState.Matrix; }
  void SetMatrix(const TMatrix& M) override { fState.Matrix = M; }
  // M stands on the left and so applies before the matrix already set: with a scaling by 2 in
  // force, multiplying by a translation of 10 takes x = 0 to 10 and then to 20.
  void MultiplyMatrix(const TMatrix& M) override { fState.Matrix = M * fState.Matrix; }
  TCanvasSaveState SaveState() override;
  void RestoreState(const TCanvasSaveState& State) override;
  void IntersectClipRect(const TRectF& R) override;
  // The tracked clip is a single rectangle, which cannot express a hole, so it stays as it is.
  void ExcludeClipRect(const TRectF&) override {}
  bool PtInPath(const TPointF& P, const TPathData& Path) const override { return Path.Contains(P); }
  std::unique_ptr<TTextLayout> CreateTextLayout() override;

  // The clip in canvas units of the moment it was set; HasClip false = unlimited.
  bool HasClip() const { return fState.HasClip; }
  // Means something only while HasClip is true.
  TRectF ClipRect() const { return fState.Clip; }
  // Returns to its earlier value once the saves made since are restored, so a caller can check
  // that they balance.
  int32_t SaveDepth() const { return static_cast<int32_t>(fSaved.size()); }

 private:
  // What one save captures. States are copied whole, so a field added here is saved and restored
  // without further code.
  struct TState {
    TMatrix Matrix;
    bool HasClip = false;
    TRectF Clip;
  };
  int32_t fWidth, fHeight;
  TState fState;
  // A copy's index here is the level SaveState returned for it.
  std::vector<TState> fSaved;
};

class THeadlessBitmap : public TBitmap {
 public:
  THeadlessBitmap(int32_t AWidth = 0, int32_t AHeight = 0);

  int32_t Width() const override { return fWidth; }
  int32_t Height() const override { return fHeight; }
  float BitmapScale() const override { return fScale; }
  void SetBitmapScale(float Value) override { fScale = Value; }
  void SetSize(int32_t AWidth, int32_t AHeight) override;
  // Points into the bitmap, which keeps ownership; the pointer ends with the bitmap.
  TCanvas* Canvas() override { return &fCanvas; }
  // Hands out the pixel storage itself, so writes take effect at once and Unmap has nothing to
  // copy back. SetSize may move the storage, so map again after it.
  bool Map(TMapAccess Access, TBitmapData& Data) override;
  void Unmap(TBitmapData&) override {}
  // No codecs here: decoding always fails.
  bool LoadFromStream(const std::vector<uint8_t>&) override { return false; }
  bool LoadFromFile(const std::u16string&) override { return false; }
  bool SaveToStream(std::vector<uint8_t>&) override { return false; }
  std::unique_ptr<TBitmap> Clone() const override;

 private:
  int32_t fWidth = 0, fHeight = 0;
  float fScale = 1;
  // One value per pixel, rows without padding, which is why the pitch is fWidth * 4 bytes.
  std::vector<uint32_t> fPixels;
  THeadlessCanvas fCanvas;
};

class THeadlessPlatform : public TGraphicsPlatform {
 public:
  std::unique_ptr<TBitmap> CreateBitmap(int32_t Width, int32_t Height) override;
  std::unique_ptr<TTextLayout> CreateTextLayout() override;
  float ScreenScale() override { return 1.0f; }
};
