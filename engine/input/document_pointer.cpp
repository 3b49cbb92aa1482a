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

    MouseMove(px, py, false, State);
    if (DragElement) DragElement->MouseMove(px, py, false, State);
    if (SizingElement) SizingElement->MouseMove(px, py, false, State);

    if (!fChanged) {
      if (NeedRecalc) Recalc();
      if (NeedRepaint) {
        ResetCache();
        Repaint();
      }
    } else if (CalcStyle(Styles.get())) {
      if (NeedRecalc) Recalc();
      Repaint();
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

  // Handlers may measure text, which needs a canvas. A host that paints only
  // inside its paint callback has none between paints: a scratch one stands in
  // for this event, and the surface gets its previous canvas back afterwards.
  std::unique_ptr<TBitmap> scratch;
  struct TRestoreCanvas {
    TSurface* S = nullptr;
    TCanvas* Previous = nullptr;
    ~TRestoreCanvas() {
      if (S) S->SetCanvas(Previous);
    }
  } restore;
  if (DestCanvas) {
    Surface->SetCanvas(DestCanvas);
  } else {
    scratch = GraphicsPlatform().CreateBitmap(1, 1);
    restore.S = Surface.get();
    restore.Previous = Surface->fCanvas;
    Surface->SetCanvas(scratch->Canvas());
  }

  MouseDown(px, py, ignore, Down);

  if (fChanged) {
    if (CalcStyle(Styles.get())) {
      if (NeedRecalc) Recalc();
      Repaint();
    }
  } else if (NeedRepaint) {
    Repaint();
  }
}

void THtDocument::OnMouseWheel(int32_t Shift, int32_t WheelDelta, TPoint MousePos) {
  const int32_t px = ToDocument(MousePos.X, Surface->fScaleFactor, DocOffsetX);
  const int32_t py = ToDocument(MousePos.Y, Surface->fScaleFactor, DocOffsetY);
  Event->fPageX = px;
  Event->fPageY = py;
  // Elements with scrollable overflow take the wheel here once their handler
  // exists. The repaint goes through Repaint rather than Paint: a host that
  // paints only inside its paint callback has no canvas at this point.
  if (NeedRepaint) Repaint();
}
