// The document's pointer entry points: the host hands over moves, presses,
// releases and wheel turns in control pixels; the document converts them to
// document coordinates, lets the element tree react (hover, active, clicks,
// dragging and resizing live in the elements' own handlers) and restyles and
// repaints what changed.
#include <memory>

#include "css/ht_style_sheet.h"
#include "engine/dom/document.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_platform.h"

namespace {

// Control pixels to document pixels: undo the surface scale, then the
// document's offset on the canvas (a scrolled document sits at a negative one).
int32_t ToDocument(int32_t V, float Scale, int32_t Offset) {
  const double s = Scale > 0 ? Scale : 1.0;
  return RoundToInt(V / s) - Offset;
}

// Handlers may measure text (selection), which needs a canvas. A host that
// paints only inside its paint callback has none between paints: a scratch
// one stands in for the event, and the surface gets its previous canvas back
// afterwards.
class TEventCanvas {
 public:
  explicit TEventCanvas(THtDocument& Doc) : fSurface(Doc.Surface.get()) {
    if (Doc.DestCanvas) {
      fSurface->SetCanvas(Doc.DestCanvas);
      fSurface = nullptr;
      return;
    }
    fScratch = GraphicsPlatform().CreateBitmap(1, 1);
    fPrevious = fSurface->fCanvas;
    fSurface->SetCanvas(fScratch->Canvas());
  }
  ~TEventCanvas() {
    if (fSurface) fSurface->SetCanvas(fPrevious);
  }
  TEventCanvas(const TEventCanvas&) = delete;
  TEventCanvas& operator=(const TEventCanvas&) = delete;

 private:
  TSurface* fSurface;
  TCanvas* fPrevious = nullptr;
  std::unique_ptr<TBitmap> fScratch;
};

}  // namespace

void THtDocument::OnMouseMove(int32_t X, int32_t Y, int32_t State) {
  // Nothing is where the pointer is until the document has been painted once.
  if (!Flags.Contains(efDrawed)) return;
  try {
    if (NeedRecalc) Recalc();
    fChanged = false;
    Cursor = HtCursorDefault;
    Event->fClientX = X;
    Event->fClientY = Y;
    const int32_t px = ToDocument(X, Surface->fScaleFactor, DocOffsetX);
    const int32_t py = ToDocument(Y, Surface->fScaleFactor, DocOffsetY);
    Event->fPageX = px;
    Event->fPageY = py;

    TEventCanvas canvas(*this);
    MouseMove(px, py, false, State);
    if (DragElement) DragElement->MouseMove(px, py, false, State);
    if (SizingElement) SizingElement->MouseMove(px, py, false, State);

    if (!fChanged) {
      if (NeedRecalc) Recalc();
      if (NeedRepaint) {
        ResetCache();
        Repaint();
      }
    } else {
      if (CalcStyle(Styles.get())) Repaint();
      // A resize asks for a layout without changing any style; the next move
      // hit-tests the new boxes.
      if (NeedRecalc) Recalc();
    }
    if (NeedRepaint) Repaint();
    // The host reads Cursor after the call and shows it (it knows its own
    // cursor; the document only says which one it wants).
  } catch (...) {
    // A pointer move must never take the host down; the event just ends.
  }
}

void THtDocument::OnMouseDown(int32_t X, int32_t Y, bool Down) {
  fChanged = false;
  const int32_t px = ToDocument(X, Surface->fScaleFactor, DocOffsetX);
  const int32_t py = ToDocument(Y, Surface->fScaleFactor, DocOffsetY);
  Event->fClientX = X;
  Event->fClientY = Y;
  Event->fPageX = px;
  Event->fPageY = py;

  bool ignore = false;
  if (Down) {
    Selection.Clear();
  } else {
    if (DragElement && DragElement->Flags.Contains(efDragMoved)) {
      DragElement->EndDrag(px, py);
      // A drop is not a click.
      ignore = true;
    }
    DragElement = nullptr;
    SizingElement = nullptr;
  }

  TEventCanvas canvas(*this);
  MouseDown(px, py, ignore, Down);

  if (fChanged) {
    if (CalcStyle(Styles.get())) Repaint();
    // A drop or the end of a resize may need a layout with no style changed.
    if (NeedRecalc) Recalc();
  }
  if (NeedRepaint) Repaint();
}

void THtDocument::OnMouseWheel(int32_t Shift, int32_t WheelDelta, TPoint MousePos) {
  const int32_t px = ToDocument(MousePos.X, Surface->fScaleFactor, DocOffsetX);
  const int32_t py = ToDocument(MousePos.Y, Surface->fScaleFactor, DocOffsetY);
  Event->fPageX = px;
  Event->fPageY = py;
  // Boxes with scrollable overflow keep a vertical offset of 0, so the wheel
  // moves nothing inside the document. The repaint goes through Repaint rather
  // than Paint: a host that paints only inside its paint callback has no canvas
  // at this point.
  if (NeedRepaint) Repaint();
}

namespace {

bool InSubtree(const TElement* E, const TElement* Root) {
  for (; E; E = E->GetParentElement())
    if (E == Root) return true;
  return false;
}

}  // namespace

void THtDocument::ReleasePointerTargets(TElement* Root) {
  if (InSubtree(DragElement, Root)) DragElement = nullptr;
  if (InSubtree(SizingElement, Root)) SizingElement = nullptr;
  if (InSubtree(Selection.StartElement, Root) || InSubtree(Selection.EndElement, Root))
    Selection.Clear();
  if (Event && InSubtree(Event->Target, Root)) Event->Target = nullptr;
}
