/*
 * Turns canvas operations into QPainter calls, on a host's painter or on one owned for an image.
 * Drawing methods fetch the painter through Painter(), which opens an image scene on first use,
 * and do nothing when it returns null. Shape and bitmap draws wrap their settings in a TDrawScope,
 * so pen, brush, opacity and hints do not leak into the next call. Matrix and clip changes persist
 * until RestoreState undoes them, with fDepth counting the saves made for callers.
 */
#include "platform/qt/qt_canvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "graphics/bitmap.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_text_layout.h"

namespace {

void SetHints(QPainter* P) {
  P->setRenderHint(QPainter::Antialiasing, true);
  P->setRenderHint(QPainter::TextAntialiasing, true);
  // The resting value; DrawBitmap overrides it inside its draw scope, and the scope's restore
  // brings it back.
  P->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Applies an operation's opacity and brush/pen for the duration of one draw.
class TDrawScope {
 public:
  TDrawScope(QPainter* P, float Opacity) : fP(P) {
    fP->save();
    // Multiplied, not replaced: a painter already at 0.5 drawing with Opacity 0.5 paints at 0.25.
    fP->setOpacity(fP->opacity() * Opacity);
  }
  ~TDrawScope() { fP->restore(); }

 private:
  QPainter* fP;
};

}  // namespace

TQtCanvas::TQtCanvas(QPainter* Painter) : fPainter(Painter) {
  // Hints can be set on an active painter alone. They remain on the host's painter afterwards.
  if (fPainter && fPainter->isActive()) SetHints(fPainter);
}

// The painter is created idle and begins on the first draw or BeginScene, so an unused canvas does
// not occupy the image.
TQtCanvas::TQtCanvas(QImage* Image) : fImage(Image), fOwnPainter(std::make_unique<QPainter>()) {
  fPainter = fOwnPainter.get();
}

TQtCanvas::~TQtCanvas() {
  EndScene();
}

bool TQtCanvas::InScene() const {
  return fPainter && fPainter->isActive();
}

// Scenes do not nest: a call during a running scene just reports true, and a single EndScene
// closes it.
bool TQtCanvas::BeginScene() {
  if (InScene()) return true;
  if (!fImage || fImage->isNull() || !fOwnPainter) return false;
  if (!fOwnPainter->begin(fImage)) return false;
  // begin() starts with an empty save stack and default hints, so the counter and the hints are
  // set anew.
  fDepth = 0;
  SetHints(fOwnPainter.get());
  return true;
}

void TQtCanvas::EndScene() {
  if (fOwnPainter && fOwnPainter->isActive()) fOwnPainter->end();
  // With a host's painter the count is kept, since that painter is not ended and its saves are
  // still on its stack.
  if (fOwnPainter) fDepth = 0;
}

QPainter* TQtCanvas::Painter() {
  if (!InScene()) BeginScene();
  return InScene() ? fPainter : nullptr;
}

int32_t TQtCanvas::Width() const {
  // Logical units, the ones drawing uses: 300 pixels at ratio 1.5 give 200. Fractions are cut off.
  if (fImage) return int32_t(fImage->width() / fImage->devicePixelRatio());
  return fPainter && fPainter->device() ? fPainter->device()->width() : 0;
}

int32_t TQtCanvas::Height() const {
  if (fImage) return int32_t(fImage->height() / fImage->devicePixelRatio());
  return fPainter && fPainter->device() ? fPainter->device()->height() : 0;
}

void TQtCanvas::FillPath(const TPathData& Path, float Opacity, const TBrush& Brush) {
  QPainter* P = Painter();
  if (!P || Brush.Kind == bkNone) return;
  const QPainterPath Q = ToQPainterPath(Path);
  TDrawScope Scope(P, Opacity);
  // The path's bounding box gives a bitmap brush its tiling origin.
  P->fillPath(Q, ToQBrush(Brush, Q.boundingRect()));
}

void TQtCanvas::DrawPath(const TPathData& Path, float Opacity, const TStrokeBrush& Pen) {
  QPainter* P = Painter();
  if (!P || !(Pen.Thickness > 0)) return;
  TDrawScope Scope(P, Opacity);
  P->strokePath(ToQPainterPath(Path), ToQPen(Pen));
}

void TQtCanvas::FillRect(const TRectF& R, float XRadius, float YRadius, float Opacity,
                         const TBrush& Brush) {
  QPainter* P = Painter();
  if (!P || Brush.Kind == bkNone) return;
  const QRectF Q = ToQRectF(R);
  TDrawScope Scope(P, Opacity);
  // Without this the painter's current pen would outline the filled shape.
  P->setPen(Qt::NoPen);
  P->setBrush(ToQBrush(Brush, Q));
  // Both radii must be positive; 10 and 0 draw square corners.
  if (XRadius > 0 && YRadius > 0)
    P->drawRoundedRect(Q, XRadius, YRadius);
  else
    P->drawRect(Q);
}

void TQtCanvas::DrawRect(const TRectF& R, float XRadius, float YRadius, float Opacity,
                         const TStrokeBrush& Pen) {
  QPainter* P = Painter();
  if (!P || !(Pen.Thickness > 0)) return;
  TDrawScope Scope(P, Opacity);
  P->setPen(ToQPen(Pen));
  P->setBrush(Qt::NoBrush);
  if (XRadius > 0 && YRadius > 0)
    P->drawRoundedRect(ToQRectF(R), XRadius, YRadius);
  else
    P->drawRect(ToQRectF(R));
}

void TQtCanvas::FillEllipse(const TRectF& R, float Opacity, const TBrush& Brush) {
  QPainter* P = Painter();
  if (!P || Brush.Kind == bkNone) return;
  const QRectF Q = ToQRectF(R);
  TDrawScope Scope(P, Opacity);
  P->setPen(Qt::NoPen);
  P->setBrush(ToQBrush(Brush, Q));
  P->drawEllipse(Q);
}

void TQtCanvas::DrawEllipse(const TRectF& R, float Opacity, const TStrokeBrush& Pen) {
  QPainter* P = Painter();
  if (!P || !(Pen.Thickness > 0)) return;
  TDrawScope Scope(P, Opacity);
  P->setPen(ToQPen(Pen));
  P->setBrush(Qt::NoBrush);
  P->drawEllipse(ToQRectF(R));
}

void TQtCanvas::DrawLine(const TPointF& P1, const TPointF& P2, float Opacity,
                         const TStrokeBrush& Pen) {
  QPainter* P = Painter();
  if (!P || !(Pen.Thickness > 0)) return;
  TDrawScope Scope(P, Opacity);
  P->setPen(ToQPen(Pen));
  P->drawLine(ToQPointF(P1), ToQPointF(P2));
}

void TQtCanvas::DrawBitmap(TBitmap& Bitmap, const TRectF& SrcRect, const TRectF& DstRect,
                           float Opacity, bool HighSpeed) {
  QPainter* P = Painter();
  if (!P || Bitmap.IsEmpty()) return;
  const QImage Img = BitmapToQImage(Bitmap);
  if (Img.isNull()) return;
  TDrawScope Scope(P, Opacity);
  // HighSpeed trades smooth scaling for speed.
  P->setRenderHint(QPainter::SmoothPixmapTransform, !HighSpeed);
  P->drawImage(ToQRectF(DstRect), Img, ToQRectF(SrcRect));
}

void TQtCanvas::DrawTextLayout(TTextLayout& Layout, float Opacity) {
  QPainter* P = Painter();
  if (!P) return;
  if (auto* Q = dynamic_cast<TQtTextLayout*>(&Layout)) {
    // Opacity goes to Render, so no draw scope is opened here.
    Q->Render(P, Opacity);
    return;
  }
  TQtTextLayout Temp;  // a layout of another kind: render its properties with Qt
  Temp.Assign(Layout);
  Temp.Render(P, Opacity);
}

void TQtCanvas::Clear(uint32_t Color) {
  QPainter* P = Painter();
  if (!P || !P->device()) return;
  P->save();
  // The caller's matrix and clip are dropped for this fill, so neither limits it; restore() brings
  // both back.
  P->resetTransform();
  P->setClipping(false);
  // Source mode overwrites the pixels, alpha included; normal blending with a transparent colour
  // would change nothing.
  P->setCompositionMode(QPainter::CompositionMode_Source);
  P->fillRect(QRect(0, 0, P->device()->width(), P->device()->height()), ToQColor(Color));
  P->restore();
}

void TQtCanvas::ClearRect(const TRectF& R, uint32_t Color) {
  QPainter* P = Painter();
  if (!P) return;
  P->save();
  P->setCompositionMode(QPainter::CompositionMode_Source);
  // Unlike Clear, this keeps matrix and clip. Antialiasing is off so that fractional edges are not
  // blended.
  P->setRenderHint(QPainter::Antialiasing, false);
  P->fillRect(ToQRectF(R), ToQColor(Color));
  P->restore();
}

TMatrix TQtCanvas::GetMatrix() const {
  // Being const, this cannot open a scene, and outside one it returns a default TMatrix.
  return InScene() ? FromQTransform(fPainter->worldTransform()) : TMatrix();
}

void TQtCanvas::SetMatrix(const TMatrix& M) {
  if (QPainter* P = Painter()) P->setWorldTransform(ToQTransform(M), false);
}

void TQtCanvas::MultiplyMatrix(const TMatrix& M) {
  // M is applied before the matrix in force: with a translation by 10 set, multiplying by a scale
  // of 2 takes x = 3 to 6, then to 16.
  if (QPainter* P = Painter()) P->setWorldTransform(ToQTransform(M), true);
}

TCanvasSaveState TQtCanvas::SaveState() {
  QPainter* P = Painter();
  if (!P) return TCanvasSaveState{};
  P->save();
  // Returns the depth before the save: the first state has Level 0, the next Level 1.
  return TCanvasSaveState{fDepth++};
}

void TQtCanvas::RestoreState(const TCanvasSaveState& State) {
  if (State.Level < 0 || !InScene()) return;
  // Restoring an outer state also undoes the inner ones: from depth 3, Level 1 pops two saves.
  // Restoring the same state again pops nothing.
  while (fDepth > State.Level) {
    fPainter->restore();
    --fDepth;
  }
}

void TQtCanvas::IntersectClipRect(const TRectF& R) {
  QPainter* P = Painter();
  if (!P) return;
  // With no clip set there is nothing to intersect, so the rectangle becomes the clip.
  P->setClipRect(ToQRectF(R), P->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TQtCanvas::ExcludeClipRect(const TRectF& R) {
  QPainter* P = Painter();
  if (!P) return;
  QPainterPath Outside;
  // Under the odd-even rule a point in R lies within both rectangles and counts as outside, while
  // a point in the large one alone counts as inside. The large rectangle stands in for the whole
  // plane and has to contain R.
  Outside.setFillRule(Qt::OddEvenFill);
  Outside.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
  Outside.addRect(ToQRectF(R));
  P->setClipPath(Outside, P->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

bool TQtCanvas::PtInPath(const TPointF& P, const TPathData& Path) const {
  // Tests the path in its own coordinates with its fill rule; the canvas matrix plays no part.
  return ToQPainterPath(Path).contains(ToQPointF(P));
}

std::unique_ptr<TTextLayout> TQtCanvas::CreateTextLayout() {
  return std::make_unique<TQtTextLayout>();
}
