// Dragging elements with the pointer, and finding the element at a point.
#include <cstdlib>
#include <string>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/input/pointer_tracking.h"
#include "engine/input/table_interaction.h"
#include "engine/layout/origin_cache.h"

namespace {

int32_t ToDocument(int32_t V, int32_t Offset, float Scale) {
  const double s = Scale > 0 ? Scale : 1.0;
  return RoundToInt((V - Offset) / s);
}

// An offset of the element's base style in pixels, resolved against the
// element's own percentage base (the base may be shared and holds none).
int32_t BaseOffset(TElement& E, TMeasure TElementStyle::*Side) {
  const TElementStyle* base = E.fStyle ? E.fStyle->Base() : nullptr;
  if (!base) return 0;
  TMeasure M = base->*Side;
  M.Parent = (E.fStyle->*Side).Parent;
  M.Reset();
  return M.GetPixels();
}

// The element's left offset as its own declarations gave it, in pixels.
int32_t BaseLeft(TElement& E) {
  return BaseOffset(E, &TElementStyle::Left);
}

int32_t BaseTop(TElement& E) {
  return BaseOffset(E, &TElementStyle::Top);
}

}  // namespace

void TElement::BeginDrag(int32_t X, int32_t Y) {
  THtDocument* Doc = GetDocument();
  if (!Doc || !fStyle) return;
  Flags.Include(efDrag);
  Flags.Exclude(efDragMoved);
  Doc->DragPoint = TPoint{X, Y};
  Doc->DragElement = this;
  // Layer 1 paints above the flow the element is dragged across; the base
  // style carries it through every restyle until the drop.
  TElementStyle* Own = WritableStyle();
  Own->OwnBase()->ZIndex = 1;
  Own->fPosition = epRelative;
  fStyleCalculated = false;
  Doc->fChanged = true;
}

void TElement::EndDrag(int32_t X, int32_t Y) {
  THtDocument* Doc = GetDocument();
  const bool moved = Flags.Contains(efDragMoved);
  Flags.Exclude(efDrag);
  Flags.Exclude(efDragMoved);
  if (TElementRare* R = ExistingRare()) R->DragX = R->DragY = 0;
  if (fStyle && fStyle->Base()) WritableStyle()->OwnBase()->ZIndex = 0;
  fStyleCalculated = false;
  if (!Doc) return;
  // Back in its place and layer: restyle, and let the paint caches forget the
  // displaced position.
  Doc->fChanged = true;
  if (moved) {
    ++Doc->LayoutStamp;
    Doc->NeedRepaint = true;
    // A grouping tag dropped on a table header undoes its grouping; the tag
    // is freed there, so nothing may follow.
    if (fStyleClass == u"group-tag") DropGroupTag(*this, X, Y);
  }
}

void TrackDrag(TElement& E, int32_t X, int32_t Y) {
  if (!E.Flags.Contains(efDrag) || X <= 0) return;
  THtDocument* Doc = E.GetDocument();
  if (!Doc) return;
  const TPoint from = Doc->DragPoint;
  if (!E.Flags.Contains(efDragMoved) && std::abs(X - from.X) <= DragThreshold &&
      std::abs(Y - from.Y) <= DragThreshold)
    return;
  E.Flags.Include(efDragMoved);
  const int32_t dx = X + BaseLeft(E) - from.X;
  const int32_t dy = Y + BaseTop(E) - from.Y;
  if (dx == E.Rare().DragX && dy == E.Rare().DragY) return;
  E.WritableRare().DragX = dx;
  E.WritableRare().DragY = dy;
  // Positions derive from DragX/DragY without a new layout; the paint walk's
  // cached subtree areas do not, so they are renewed.
  ++Doc->LayoutStamp;
  Doc->NeedRepaint = true;
}

void TElement::DoGetElementAt(int32_t X, int32_t Y, const std::u16string& ATag,
                              const std::u16string& AStyleClass, TElement*& Result) {
  // Text runs are part of their element, not elements a host asks for.
  if (dynamic_cast<TTextElement*>(this)) return;
  const bool qualifies =
      (ATag.empty() || ATag == fTag) && (AStyleClass.empty() || HasClass(AStyleClass));
  if (qualifies && fStyle && HitTest(X, Y) &&
      (!Result || !Result->fStyle || fStyle->ZIndex >= Result->fStyle->ZIndex))
    Result = this;
  // Children are searched even when this element is missed: positioned ones
  // may lie outside it.
  for (int32_t i = 0; i < GetCount(); ++i) E(i)->DoGetElementAt(X, Y, ATag, AStyleClass, Result);
}

TElement* THtDocument::GetElementAt(int32_t X, int32_t Y, const std::u16string& ATag,
                                    const std::u16string& AStyleClass) {
  const float scale = Surface ? Surface->fScaleFactor : 1.0f;
  TElement* Result = nullptr;
  // Nothing moves during the search: each origin is worked out once.
  TOriginScope Origins;
  DoGetElementAt(ToDocument(X, DocOffsetX, scale), ToDocument(Y, DocOffsetY, scale), ATag,
                 AStyleClass, Result);
  return Result;
}
