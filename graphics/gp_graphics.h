// TGPGraphics: the drawing interface every painting path goes through. A thin set
// of operations (fill and stroke paths, rectangles and ellipses, text, images,
// matrices, clipping) on one target canvas, with opacity 1 unless stated.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/brush.h"
#include "graphics/canvas.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/path_data.h"

class TBitmap;
class THtmlFont;

class TGPGraphics {
 public:
  explicit TGPGraphics(TCanvas* ACanvas);
  virtual ~TGPGraphics() = default;
  TGPGraphics(const TGPGraphics&) = delete;
  TGPGraphics& operator=(const TGPGraphics&) = delete;

  // The target canvas, not owned; may be null (then nothing is drawn).
  TCanvas* fCanvas;

  // Takes Font's text layout, sets its text when it differs, places its top-left
  // at (R.Left, R.Top) with right-to-left set to RTL and renders it; colour and
  // font come from the layout.
  virtual void DrawText(const std::u16string& Text, const TSRect& R, THtmlFont* Font, bool RTL);
  virtual void FillPath(const TBrush& Brush, const TPathData& Path);
  virtual void DrawPath(const TStrokeBrush& Brush, const TPathData& P);
  // Strokes R with square corners.
  virtual void DrawRectangle(const TStrokeBrush& Pen, const TRectF& R);
  void DrawRectangle(const TStrokeBrush& Pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Fills (x, y, x + w, y + h) with square corners.
  virtual void FillRectangle(const TBrush& Brush, float x, float y, float w, float h);
  virtual void FillRectangle(const TBrush& Brush, const TRectF& R);
  // The ellipse inscribed in (x, y, x + rx, y + ry): rx and ry are the full width
  // and height of its bounding box, not radii.
  virtual void DrawEllipse(const TStrokeBrush& Brush, float x, float y, float rx, float ry);
  virtual void FillEllipse(const TBrush& Brush, float x, float y, float rx, float ry);
  // Strokes Rect with all four corners rounded by radius in both directions.
  virtual void DrawSimpleRoundRect(const TRectF& Rect, float radius, const TStrokeBrush& Pen);
  // Draws the region (0, 0, w, h) of G into R with the given opacity, without
  // interpolation when R is exactly w wide. x, y and xunit are not used.
  virtual void DrawImage(TBitmap* G, const TRectF& R, float x, float y, float w, float h,
                         int32_t xunit, float opacity);
  // Multiplies the canvas matrix by M (M applied first) or replaces it by M.
  virtual void ApplyMatrix(const TMatrix& M, bool Multiply);
  // Replays recorded drawing onto ACanvas; nothing is recorded here.
  virtual void Play(TCanvas* ACanvas);

  void TranslateTransform(float dx, float dy);
  void ScaleTransform(float dx, float dy);
  // Angle in degrees, clockwise on the y-down canvas.
  void RotateTransform(float angle);
  void SetTransform(const TMatrix& M);
  // Anti-aliasing stays on whatever the mode; kept for callers that switch it.
  void SetSmoothingMode(int32_t Mode) {}
  // False without a canvas; otherwise whether (x, y) lies in Path's filled area.
  bool PointinPath(float x, float y, const TPathData& Path) const;
  // Saves the canvas state, intersects the clip with R, and returns the saved
  // state. Pair every SetClip with a ResetClip.
  virtual TCanvasSaveState SetClip(const TRectF& R);
  // Restores the state SetClip saved: the clip and anything else changed since.
  virtual void ResetClip(const TCanvasSaveState& State);
  void FillRegion(const TBrush& Brush, const TPathData& Path) { FillPath(Brush, Path); }
  // Box shadow outside R (see DrawSquareBoxShadow); a recorder keeps it.
  virtual void DrawShadow(const TRectF& R, float Radius, float XOffset, float YOffset, float Blur,
                          uint32_t ShadowColor);
};

// The check-box glyph: strokes, in black with thickness 1, the rectangle
// (R.left + 1, R.top + 1) - (R.right - 2, R.bottom - 2) and, when Checked, the tick
// (R.left + 1, R.bottom - 10) -> (R.left + 6, R.bottom - 3) -> (R.left + 14, R.top + 1).
// Disabled, Hover and Active do not change the drawing. Drawn through G so that a
// recording graphics keeps it.
void DrawCheck(TGPGraphics* G, const TRectF& R, bool Checked, bool Disabled, bool Hover,
               bool Active);
