// Positioned boxes and coordinates: relative, absolute, fixed and running
// boxes, the conversions from element boxes to document, surface and canvas
// coordinates, and the scroll state of overflowing elements.
#include <algorithm>
#include <cmath>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/block_layout.h"
#include "engine/layout/flow.h"
#include "engine/layout/origin_cache.h"
#include "engine/layout/pagination.h"
#include "engine/layout/positioned_box.h"
#include "graphics/pages.h"
#include "graphics/surface.h"

namespace {

TElementPosition PositionOf(const TElement* E) {
  const TElementStyle* s = E->OwnStyle();
  return s ? s->fPosition : epStatic;
}

// The box an absolute (or fixed) element is placed in: the content box of its
// absolute parent (of the document for fixed boxes).
TElement* FrameOf(TElement* E) {
  if (PositionOf(E) == epFixed) return E->GetDocument();
  return E->AbsoluteParent();
}

// An inline-block keeps its boxes relative to the start of its line; its line
// offset (alignment, floats) and vertical alignment come with Rects. The shift
// between the two moves everything inside it as well.
TPoint InlineBlockShift(TElement* C) {
  if (!C->fStyle || C->fStyle->fDisplay != dsInlineBlock || !C->Container || C->Container == C)
    return TPoint{};
  const TRect r = C->Rects(0);
  return TPoint{r.Left - C->BorderRect.Left, r.Top - C->BorderRect.Top};
}

// While the paint pass draws the running headers and footers of a page: the
// running element E lies in, else null. Its content is placed on the page
// with it, not at its document position.
TElement* RunningAncestor(TElement* E, THtDocument* Doc) {
  if (!Doc->Pagination || !Doc->Pagination->PaintingRunning) return nullptr;
  for (TElement* C = E->Container; C && C != Doc; C = C->Container) {
    if (PositionOf(C) == epRunning) return C;
    if (C->Container == C) break;
  }
  return nullptr;
}

bool Dragged(const TElement* E) {
  return E->Flags.Contains(efDrag) && E->Flags.Contains(efDragMoved);
}

}  // namespace

// ---- Placement ----

namespace {

THtDocument* AsViewport(TElement* Frame) {
  THtDocument* Doc = Frame ? Frame->GetDocument() : nullptr;
  return Doc && static_cast<TElement*>(Doc) == Frame && Doc->ClientWidth > 0 ? Doc : nullptr;
}

// Standards mode places absolute boxes in their frame's padding box; the
// engine's own rules in its content box.
bool FramesArePaddingBoxes(TElement* Frame) {
  THtDocument* Doc = Frame->GetDocument();
  return Doc && Doc->Standards() && Frame->fStyle;
}

}  // namespace

int32_t& FrameSize(TElement* Frame, bool Width) {
  if (THtDocument* Doc = AsViewport(Frame)) return Width ? Doc->ClientWidth : Doc->ClientHeight;
  if (FramesArePaddingBoxes(Frame)) {
    TPositionedBox& box = PositionedBoxOf(*Frame);
    if (Width) return box.PaddingWidth = Frame->InnerWidth + Frame->InnerDeltaX();
    return box.PaddingHeight = Frame->InnerHeight + Frame->InnerDeltaY();
  }
  return Width ? Frame->InnerWidth : Frame->InnerHeight;
}

int32_t FrameOrigin(TElement* Frame, bool Left) {
  if (AsViewport(Frame)) return 0;
  int32_t origin = Left ? Frame->GetRealLeft() + Frame->InnerRect.Left
                        : Frame->GetRealTop() + Frame->InnerRect.Top;
  if (FramesArePaddingBoxes(Frame))
    origin -= (Left ? Frame->fStyle->Padding[3] : Frame->fStyle->Padding[0]).GetPixels();
  return origin;
}

// ---- Static position and relative offsets ----

TPositionedBox& PositionedBoxOf(TElement& E) {
  THtOwned<TPositionedBox>& B = E.WritableRare().PositionedBox;
  if (!B) B = HtMakeOwned<TPositionedBox>();
  return *B;
}

void NoteGivenDisplay(TElement& E, TDisplayStyle Given) {
  TPositionedBox& box = PositionedBoxOf(E);
  // A block display after layout wrote one is layout's own, not the style's.
  if (Given == dsBlock && box.DisplayWritten) return;
  box.GivenDisplay = Given;
  box.DisplayWritten = Given != dsBlock;
}

void NoteStaticPosition(TElement& E, TFlow& Flow) {
  Flow.HoldsPlacedBoxes = true;
  TPositionedBox& box = PositionedBoxOf(E);
  box.Line = Flow.Line;
  box.X = Flow.X;
  box.Y = Flow.Y;
  box.InLine = Flow.X != 0;
}

namespace {

// Where the box's margin box starts in its container when it stands in the
// flow: an inline-level box at the pen on its line, a block-level box at the
// start of a line of its own, below the line it interrupted.
TPoint StaticPosition(TElement& E, TFlow& Flow, const TPositionedBox& box) {
  const bool inlineLevel = InlineLevel(box.GivenDisplay);
  TPoint at{0, box.Y};
  const bool lineKnown = box.Line >= 0 && box.Line < Flow.LineCount();
  if (inlineLevel && lineKnown && !(E.fStyle && E.fStyle->Direction == cdRTL))
    at.X = Flow.LineOffset(box.Line) + box.X;
  if (!inlineLevel && box.InLine && lineKnown) {
    const TLineInfo& line = *Flow.GetLine(box.Line);
    at.Y = line.Y + line.Height;
  }
  return at;
}

void MoveToStaticPosition(TElement& E, TFlow& Flow) {
  TElementStyle* s = E.OwnStyle();
  if (!s || !E.Rare().PositionedBox || s->fDisplay == dsNone) return;
  TPoint at = StaticPosition(E, Flow, *E.Rare().PositionedBox);
  if (s->fPosition == epFixed && E.Container && E.Container != &E) {
    // A fixed box's boxes are in viewport coordinates, not its container's.
    TElement& C = *E.Container;
    at.X += C.GetRealLeft() + C.InnerRect.Left;
    at.Y += C.GetRealTop() + C.InnerRect.Top;
  }
  int32_t dx = 0, dy = 0;
  if (s->Left.GetAuto() && s->Right.GetAuto()) dx = at.X - E.OuterRect.Left;
  if (s->Top.GetAuto() && s->Bottom.GetAuto()) dy = at.Y - E.OuterRect.Top;
  if (dx == 0 && dy == 0) return;
  E.OuterRect = ROffset(E.OuterRect, dx, dy);
  E.CalcRects();
  if (E.SelfFlow) E.SelfFlow->R = E.InnerRect;
  CountInBody(&E);
}

// The absolute and fixed boxes whose container is Container: its children
// and the ones inside its inline children.
void VisitStaticBoxes(TElement& Container, TElement& Sub, TFlow& Flow) {
  for (int32_t i = 0; i < Sub.GetCount(); ++i) {
    TElement* c = Sub.E(i);
    const TElementStyle* s = c->OwnStyle();
    if (!s) continue;
    if ((s->fPosition == epAbsolute || s->fPosition == epFixed) && c->Container == &Container)
      MoveToStaticPosition(*c, Flow);
    else if (s->fDisplay == dsInline)
      VisitStaticBoxes(Container, *c, Flow);
  }
}

}  // namespace

void PlaceStaticBoxes(TElement& Container, TFlow& Flow) {
  VisitStaticBoxes(Container, Container, Flow);
}

void PointOffsetsAtContainingBlock(TElement& E) {
  TElementStyle* s = E.OwnStyle();
  if (!s || !E.GetDocument() || !E.GetDocument()->Standards()) return;
  if (s->fPosition == epAbsolute || s->fPosition == epFixed) {
    TElement* frame = FrameOf(&E);
    if (!frame || frame == &E) return;
    s->Left.Parent = s->Right.Parent = &FrameSize(frame, true);
    s->Top.Parent = s->Bottom.Parent = &FrameSize(frame, false);
  } else if (s->fPosition == epRelative && E.Container && E.Container != &E) {
    s->Left.Parent = s->Right.Parent = &E.Container->InnerWidth;
  }
}

int32_t ShrinkToFitSpace(TElement& E) {
  TElementStyle* s = E.OwnStyle();
  TElement* frame = FrameOf(&E);
  if (!s || !frame || frame == &E) return E.CalcWidth;
  int32_t space = FrameSize(frame, true);
  if (!s->Left.GetAuto()) space -= s->Left.GetPixels();
  if (!s->Right.GetAuto()) space -= s->Right.GetPixels();
  if (s->Left.GetAuto() && s->Right.GetAuto() && E.Container && E.Container != &E) {
    TElement* C = E.Container;
    space -= std::max(0, C->GetRealLeft() + C->InnerRect.Left - FrameOrigin(frame, true));
  }
  return std::max(space, 0);
}

TPoint RelativeShift(TElement& E) {
  TElementStyle* s = E.fStyle;
  if (!s || s->fPosition != epRelative) return TPoint{};
  TPoint shift{};
  // The containing block's direction decides which side wins.
  const TElement* C = E.Container && E.Container != &E ? E.Container : &E;
  const bool rtl = C->fStyle && C->fStyle->Direction == cdRTL;
  if (rtl && !s->Right.GetAuto())
    shift.X = -s->Right.GetPixels();
  else if (!s->Left.GetAuto())
    shift.X = s->Left.GetPixels();
  else if (!s->Right.GetAuto())
    shift.X = -s->Right.GetPixels();
  if (!s->Top.GetAuto())
    shift.Y = s->Top.GetPixels();
  else if (!s->Bottom.GetAuto())
    shift.Y = -s->Bottom.GetPixels();
  return shift;
}

void TElement::CalcPosition() {
  TElementStyle* s = OwnStyle();
  if (!s) return;
  switch (s->fPosition) {
    case epRunning:
      RSetLocation(OuterRect, 0, 0);
      CalcRects();
      break;
    case epRelative:
      // The shift was applied while the box was placed in its line.
      CalcRects();
      break;
    case epAbsolute:
    case epFixed: {
      TElement* frame = FrameOf(this);
      if (!frame || frame == this) break;
      PointOffsetsAtContainingBlock(*this);
      const int32_t frameWidth = FrameSize(frame, true), frameHeight = FrameSize(frame, false);
      if (!s->Left.GetAuto()) RSetLocation(OuterRect, s->Left.GetPixels(), OuterRect.Top);
      if (!s->Top.GetAuto()) RSetLocation(OuterRect, OuterRect.Left, s->Top.GetPixels());
      if (!s->Right.GetAuto()) {
        const int32_t right = s->Right.GetPixels();
        if (s->Left.GetAuto()) {
          // Only right given: the box's right edge sits that far from the frame's.
          RSetLocation(OuterRect, frameWidth - CalcWidth - right, OuterRect.Top);
        } else if (s->Width.GetAuto() && Rare().FUserWidth == 0) {
          // Both given and no width: the box spans between them. A given width
          // wins over right.
          CalcWidth = frameWidth - right - s->Left.GetPixels();
          OuterRect.Right = OuterRect.Left + CalcWidth;
        }
      }
      // Top wins over bottom when both are given.
      if (!s->Bottom.GetAuto() && s->Top.GetAuto())
        RSetLocation(OuterRect, OuterRect.Left, frameHeight - CalcHeight - s->Bottom.GetPixels());
      const bool autoTop = s->Margin[0].GetAuto(), autoBottom = s->Margin[2].GetAuto();
      if (!s->Top.GetAuto() && !s->Bottom.GetAuto() && (autoTop || autoBottom) &&
          (!s->Height.GetAuto() || Rare().FUserHeight != 0)) {
        // A box of given height between a top and a bottom offset: its auto
        // vertical margins take the room left, shared when both are auto.
        const int32_t room = frameHeight - s->Top.GetPixels() - s->Bottom.GetPixels() - CalcHeight;
        const int32_t above = autoTop ? (autoBottom ? room / 2 : room) : 0;
        RSetLocation(OuterRect, OuterRect.Left, s->Top.GetPixels() + above);
      }
      CalcRects();
      break;
    }
    default:
      break;
  }
}

void RepositionAbsoluteBoxes(TElement* Frame, TElement* Sub) {
  for (int32_t i = 0; i < Sub->GetCount(); ++i) {
    TElement* c = Sub->E(i);
    const TElementStyle* s = c->OwnStyle();
    const TElementPosition pos = s ? s->fPosition : epStatic;
    if (pos == epAbsolute) {
      if (c->AbsoluteParent() == Frame && PlacedFromFrameEnd(c)) {
        c->CalcPosition();
        CountInBody(c);
      }
      continue;  // its own boxes are placed against it
    }
    if (pos == epRelative) continue;
    RepositionAbsoluteBoxes(Frame, c);
  }
}

// ---- Coordinates ----

namespace {

// The document position of the origin of E's boxes, worked out from its
// container's.
int32_t RealLeftOf(TElement& E) {
  const TElementPosition pos = PositionOf(&E);
  if (pos == epFixed || pos == epRunning) return 0;
  const TElementStyle* s = E.OwnStyle();
  if (pos == epAbsolute && (!s->Left.GetAuto() || !s->Right.GetAuto())) {
    TElement* frame = E.AbsoluteParent();
    if (frame && frame != &E) return FrameOrigin(frame, true);
    return 0;
  }
  int32_t x = 0;
  if (E.Container && E.Container != &E) {
    x = E.Container->GetRealLeft() + E.Container->InnerRect.Left + InlineBlockShift(E.Container).X;
    if (E.Container->Rare().OverflowData) x -= E.Container->Rare().OverflowData->HOffset();
  }
  if (pos == epRelative && Dragged(&E)) x += E.Rare().DragX;
  return x;
}

int32_t RealTopOf(TElement& E) {
  const TElementPosition pos = PositionOf(&E);
  if (pos == epFixed || pos == epRunning) return 0;
  const TElementStyle* s = E.OwnStyle();
  if (pos == epAbsolute && (!s->Top.GetAuto() || !s->Bottom.GetAuto())) {
    TElement* frame = E.AbsoluteParent();
    if (frame && frame != &E) return FrameOrigin(frame, false);
    return 0;
  }
  int32_t y = 0;
  if (E.Container && E.Container != &E) {
    y = E.Container->GetRealTop() + E.Container->InnerRect.Top + E.Container->Rare().VDelta +
        InlineBlockShift(E.Container).Y;
    if (E.Container->Rare().OverflowData) y -= E.Container->Rare().OverflowData->VOffset();
  }
  if (pos == epRelative && Dragged(&E)) y += E.Rare().DragY;
  return y;
}

}  // namespace

int32_t TElement::GetRealLeft() {
  int32_t x = 0;
  if (FindOrigin(this, true, x)) return x;
  x = RealLeftOf(*this);
  RememberOrigin(this, true, x);
  return x;
}

int32_t TElement::GetRealTop() {
  int32_t y = 0;
  if (FindOrigin(this, false, y)) return y;
  y = RealTopOf(*this);
  RememberOrigin(this, false, y);
  return y;
}

int32_t TElement::GetSurfaceLeft() {
  THtDocument* doc = GetDocument();
  if (!doc || !doc->Surface) return GetRealLeft();
  return GetRealLeft() + doc->DocOffsetX - doc->Surface->OffsetX;
}

int32_t TElement::GetSurfaceTop() {
  THtDocument* doc = GetDocument();
  if (PositionOf(this) == epRunning) {
    // Running headers sit at the top of the page, footers at its bottom.
    if (fStyle->RunningBlock == u"heading") return 0;
    const THtPages* pages = doc && doc->Surface ? doc->Surface->Pages.get() : nullptr;
    const int32_t pageHeight = pages && pages->CurrentPage ? pages->CurrentPage->Height : 0;
    return pageHeight - CalcHeight;
  }
  if (!doc || !doc->Surface) return GetRealTop();
  // A running element's real top is 0, so the content's real top is its
  // offset inside it.
  if (TElement* Running = RunningAncestor(this, doc))
    return GetRealTop() + Running->GetSurfaceTop();
  return GetRealTop() + doc->DocOffsetY - doc->Surface->OffsetY;
}

int32_t TElement::GetPageX() {
  return GetRealLeft() + InnerRect.Left;
}

int32_t TElement::GetPageY() {
  return GetRealTop() + InnerRect.Top;
}

int32_t TElement::Sx(int32_t x) {
  THtDocument* doc = GetDocument();
  if (!doc || !doc->Surface) return x;
  float fx = static_cast<float>(x);
  if (TElementStyle* s = OwnStyle(); s && s->Transform) fx = s->Transform->X(fx, 0);
  return doc->DocOffsetX - doc->Surface->OffsetX + doc->Surface->Scale(fx);
}

int32_t TElement::Sy(int32_t y) {
  THtDocument* doc = GetDocument();
  if (!doc || !doc->Surface) return y;
  float fy = static_cast<float>(y);
  if (TElementStyle* s = OwnStyle(); s && s->Transform) fy = s->Transform->Y(0, fy);
  return doc->DocOffsetY - doc->Surface->OffsetY + doc->Surface->Scale(fy);
}

TRect TElement::ScaleRect(const TRect& R) {
  THtDocument* doc = GetDocument();
  if (!doc || !doc->Surface) return R;
  const TSurface& s = *doc->Surface;
  return TRect{s.Scale(R.Left), s.Scale(R.Top), s.Scale(R.Right), s.Scale(R.Bottom)};
}

TPoint TElement::AbsolutePosition() {
  THtDocument* doc = GetDocument();
  // Rects answers in the container's coordinates; the canvas wants the document's.
  TRect r = Rects(0);
  r = ROffset(r, GetRealLeft(), GetRealTop());
  if (!doc || !doc->Surface) return TPoint{r.Left, r.Top};
  const TSurface& s = *doc->Surface;
  const double scale = s.fScaleFactor;
  return TPoint{RoundToInt(doc->DocOffsetX + r.Left * scale - s.OffsetX),
                RoundToInt(doc->DocOffsetY + r.Top * scale - s.OffsetY)};
}

// ---- Overflow scrolling state ----

TOverflowData::TOverflowData(TElement* E)
    : HBar(std::make_unique<THtScrollBar>()), VBar(std::make_unique<THtScrollBar>()), Element(E) {}

void TOverflowData::SetHOffset(int32_t Value) {
  Value = std::max(Value, 0);
  if (HBar->Value == Value) return;
  HBar->Value = Value;
  if (THtDocument* doc = Element ? Element->GetDocument() : nullptr) doc->NeedRepaint = true;
}
