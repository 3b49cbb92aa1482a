// Resizing a box with `resize` by dragging its right or bottom edge. The size
// the user chooses goes to FUserWidth / FUserHeight, which block layout and the
// table grid take in place of the style's size.
#include <algorithm>
#include <cstdlib>

#include "engine/dom/document.h"
#include "engine/input/pointer_tracking.h"

namespace {

// False for an element without a style, so StartResize and ResizeCursor can call it without
// testing fStyle first.
bool Horizontal(const TElement& E) {
  return E.fStyle && (E.fStyle->Resize == erBoth || E.fStyle->Resize == erHorizontal);
}

bool Vertical(const TElement& E) {
  return E.fStyle && (E.fStyle->Resize == erBoth || E.fStyle->Resize == erVertical);
}

// Distances from the pointer to the outer right and bottom edges.
int32_t RightEdgeDistance(TElement& E, int32_t X) {
  return std::abs(E.GetRealLeft() + E.OuterRect.Right - X);
}

int32_t BottomEdgeDistance(TElement& E, int32_t Y) {
  return std::abs(E.GetRealTop() + E.OuterRect.Bottom - Y);
}

}  // namespace

// The two edges are tested independently, so a press near the bottom right corner can start both
// trackings. The distance is absolute and the limit exclusive: with the right edge at 300, a press
// at 291 or 309 grabs it, one at 290 does not.
void StartResize(TElement& E, int32_t X, int32_t Y) {
  THtDocument* Doc = E.GetDocument();
  if (!Doc) return;
  if (Horizontal(E) && RightEdgeDistance(E, X) < ResizeGrabDistance) {
    // OuterRect is relative to the element's real position; without this range test a press far
    // above or below the box would still grab its edge.
    const int32_t y = Y - E.GetRealTop();
    if (y >= E.OuterRect.Top && y <= E.OuterRect.Bottom) {
      E.Flags.Include(efHSizeTracking);
      Doc->SizingElement = &E;
    }
  }
  if (Vertical(E) && BottomEdgeDistance(E, Y) < ResizeGrabDistance) {
    const int32_t x = X - E.GetRealLeft();
    if (x >= E.OuterRect.Left && x <= E.OuterRect.Right) {
      E.Flags.Include(efVSizeTracking);
      Doc->SizingElement = &E;
    }
  }
}

void TrackResize(TElement& E, int32_t X, int32_t Y) {
  THtDocument* Doc = E.GetDocument();
  if (!Doc || !E.fStyle) return;
  TElementStyle& S = *E.fStyle;
  if (E.Flags.Contains(efHSizeTracking)) {
    // With the left border at 100 and paddings of 10, X = 320 gives 200. The floor of 1 matters
    // because FrameResized takes 0 as no user size.
    E.WritableRare().FUserWidth =
        std::max(1, X - (E.GetRealLeft() + E.BorderRect.Left + S.Padding[1].GetPixels() +
                         S.Padding[3].GetPixels()));
    E.fStyleCalculated = false;
    Doc->fChanged = true;
    Doc->NeedRecalc = true;
    Doc->NeedRepaint = true;
  }
  if (E.Flags.Contains(efVSizeTracking)) {
    E.WritableRare().FUserHeight =
        std::max(1, Y - (E.GetRealTop() + E.BorderRect.Top + S.Padding[0].GetPixels() +
                         S.Padding[2].GetPixels()));
    Doc->NeedRecalc = true;
    Doc->NeedRepaint = true;
  }
}

uint16_t ResizeCursor(TElement& E, int32_t X, int32_t Y) {
  uint16_t cursor = HtCursorDefault;
  // The tracking flag keeps the cursor when the pointer outruns the edge.
  if (Horizontal(E) &&
      (E.Flags.Contains(efHSizeTracking) || RightEdgeDistance(E, X) <= ResizeHoverDistance))
    cursor = HtCursorHResize;
  // Tested last, so the vertical cursor wins where both edges qualify.
  if (Vertical(E) &&
      (E.Flags.Contains(efVSizeTracking) || BottomEdgeDistance(E, Y) <= ResizeHoverDistance))
    cursor = HtCursorVResize;
  return cursor;
}
