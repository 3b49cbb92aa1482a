/*
 * Forwards drawing calls to the target canvas, turning positions and sizes into edge rectangles on
 * the way and passing opacity 1 except for images. The canvas pointer is tested before use, so
 * without a canvas the calls do nothing. Transforms meet in ApplyMatrix, and clipping relies on
 * the canvas's saved states. DrawCheck sits on top and paints through the virtual methods, not on
 * the canvas itself.
 */
#include "graphics/gp_graphics.h"

#include "graphics/bitmap.h"
#include "graphics/box_shadow.h"
#include "graphics/html_font.h"
#include "graphics/text_layout.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TGPGraphics::TGPGraphics(TCanvas* ACanvas) : fCanvas(ACanvas) {}

void TGPGraphics::DrawText(const std::u16string& Text, const TSRect& R, THtmlFont* Font, bool RTL) {
  // A null font, or one that is not a TGPHtmlFont, gives null here and the text is skipped.
  auto* F = dynamic_cast<TGPHtmlFont*>(Font);
  if (!fCanvas || !F) return;
  // The layout comes from the font and keeps its settings between calls, so text, position and
  // direction are all set again before drawing.
  TTextLayout* L = F->Layout();
  L->SetText(Text);  // a no-op when equal
  L->SetTopLeft(TPointF{R.Left, R.Top});
  L->SetRightToLeft(RTL);
  fCanvas->DrawTextLayout(*L, 1.0f);
}

void TGPGraphics::FillPath(const TBrush& Brush, const TPathData& Path) {
  if (fCanvas) fCanvas->FillPath(Path, 1.0f, Brush);
}

void TGPGraphics::DrawPath(const TStrokeBrush& Brush, const TPathData& P) {
  if (fCanvas) fCanvas->DrawPath(P, 1.0f, Brush);
}

void TGPGraphics::DrawRectangle(const TStrokeBrush& Pen, const TRectF& R) {
  if (fCanvas) fCanvas->DrawRect(R, 0, 0, 1.0f, Pen);
}

void TGPGraphics::DrawRectangle(const TStrokeBrush& Pen, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2) {
  // Goes through the virtual overload, so a subclass that overrides that one receives integer
  // rectangles too.
  DrawRectangle(Pen, MakeRect(TRect{x1, y1, x2, y2}));
}

// Calls the canvas directly instead of the TRectF overload; a subclass that wants to catch all
// rectangle fills has to override both.
void TGPGraphics::FillRectangle(const TBrush& Brush, float x, float y, float w, float h) {
  if (fCanvas) fCanvas->FillRect(MakeRect(x, y, w, h), 0, 0, 1.0f, Brush);
}

void TGPGraphics::FillRectangle(const TBrush& Brush, const TRectF& R) {
  if (fCanvas) fCanvas->FillRect(R, 0, 0, 1.0f, Brush);
}

void TGPGraphics::DrawEllipse(const TStrokeBrush& Brush, float x, float y, float rx, float ry) {
  if (fCanvas) fCanvas->DrawEllipse(MakeRect(x, y, rx, ry), 1.0f, Brush);
}

void TGPGraphics::FillEllipse(const TBrush& Brush, float x, float y, float rx, float ry) {
  if (fCanvas) fCanvas->FillEllipse(MakeRect(x, y, rx, ry), 1.0f, Brush);
}

void TGPGraphics::DrawSimpleRoundRect(const TRectF& Rect, float radius, const TStrokeBrush& Pen) {
  if (fCanvas) fCanvas->DrawRect(Rect, radius, radius, 1.0f, Pen);
}

void TGPGraphics::DrawImage(TBitmap* G, const TRectF& R, float x, float y, float w, float h,
                            int32_t xunit, float opacity) {
  if (!fCanvas || !G) return;
  // A region 32 wide drawn into an R 32 wide skips interpolation. Only the widths are compared,
  // and exactly, so a width of 32.5 turns interpolation on.
  fCanvas->DrawBitmap(*G, TRectF{0, 0, w, h}, R, opacity, R.Width() == w);
}

// The translate, scale, rotate and set calls below all end here, so overriding this one method
// catches every matrix change made through them.
void TGPGraphics::ApplyMatrix(const TMatrix& M, bool Multiply) {
  if (!fCanvas) return;
  if (Multiply)
    fCanvas->MultiplyMatrix(M);
  else
    fCanvas->SetMatrix(M);
}

void TGPGraphics::Play(TCanvas* ACanvas) {}

void TGPGraphics::TranslateTransform(float dx, float dy) {
  ApplyMatrix(TMatrix::CreateTranslation(dx, dy), true);
}

void TGPGraphics::ScaleTransform(float dx, float dy) {
  ApplyMatrix(TMatrix::CreateScaling(dx, dy), true);
}

void TGPGraphics::RotateTransform(float angle) {
  // CreateRotation is given radians: 90 degrees becomes about 1.5708.
  ApplyMatrix(TMatrix::CreateRotation(static_cast<float>(angle * kPi / 180.0)), true);
}

void TGPGraphics::SetTransform(const TMatrix& M) {
  ApplyMatrix(M, false);
}

bool TGPGraphics::PointinPath(float x, float y, const TPathData& Path) const {
  if (!fCanvas) return false;
  return fCanvas->PtInPath(TPointF{x, y}, Path);
}

TCanvasSaveState TGPGraphics::SetClip(const TRectF& R) {
  // The default state has Level -1, meaning nothing was saved; ResetClip does not use it while
  // there is no canvas.
  if (!fCanvas) return TCanvasSaveState{};
  // Saved before the clip is narrowed, so that restoring S brings back the wider clip. Nested
  // clips must be reset innermost first, because restoring an outer state also undoes the later
  // saves.
  const TCanvasSaveState S = fCanvas->SaveState();
  fCanvas->IntersectClipRect(R);
  return S;
}

void TGPGraphics::ResetClip(const TCanvasSaveState& State) {
  if (fCanvas) fCanvas->RestoreState(State);
}

void TGPGraphics::DrawShadow(const TRectF& R, float Radius, float XOffset, float YOffset,
                             float Blur, uint32_t ShadowColor) {
  if (fCanvas) DrawSquareBoxShadow(fCanvas, R, Radius, XOffset, YOffset, Blur, ShadowColor);
}

void DrawCheck(TGPGraphics* G, const TRectF& R, bool Checked, bool Disabled, bool Hover,
               bool Active) {
  if (!G) return;
  const TStrokeBrush Pen(0xFF000000, 1);
  // These insets are not scaled by the box size: a 16-pixel box at the origin gets the frame (1,
  // 1) - (14, 14).
  G->DrawRectangle(Pen, TRectF{R.Left + 1, R.Top + 1, R.Right - 2, R.Bottom - 2});
  if (!Checked) return;
  // The tick is drawn for a 16-pixel box; a zoomed box gets it scaled, so it
  // keeps its shape instead of a fixed-size stroke in one corner.
  const float k = (R.Right - R.Left) / 16.0f;
  // The scale comes from the width alone. For a 32-pixel square at the origin k is 2, and the tick
  // runs (2, 12), (12, 26), (28, 2).
  TPathData Tick;
  Tick.MoveTo(TPointF{R.Left + 1 * k, R.Bottom - 10 * k});
  Tick.LineTo(TPointF{R.Left + 6 * k, R.Bottom - 3 * k});
  Tick.LineTo(TPointF{R.Left + 14 * k, R.Top + 1 * k});
  G->DrawPath(Pen, Tick);
}
