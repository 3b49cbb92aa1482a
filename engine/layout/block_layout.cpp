// Block layout: widths and heights of boxes, vertical stacking of blocks one
// per container line, floats beside the line flow, and the document pass.
//
// Boxes are in the content coordinates of the element's Container. By the
// engine's own rules margins never collapse: each block's margins are part of
// its own line height. In standards mode adjoining vertical margins collapse
// (margin_collapse.h): a block's line then runs from where the flow stood to
// where the flow goes on after it, and its margin box may overlap its
// neighbours'.
#include "engine/layout/block_layout.h"

#include <algorithm>

#include "engine/dom/break_element.h"
#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/break_layout.h"
#include "engine/layout/first_line.h"
#include "engine/layout/flow.h"
#include "engine/layout/margin_collapse.h"
#include "engine/layout/positioned_box.h"
#include "engine/layout/table_parts.h"
#include "graphics/surface.h"

namespace {

// Auto widths above this stand for "no definite width above" (see MaxBlockWidth).
constexpr int32_t IndefiniteWidth = 10001;
// Provisional sizes while the children of a float are laid out.
constexpr int32_t FloatProvisionalWidth = 10000;
constexpr int32_t FloatProvisionalHeight = 1000000;
// An auto-width block wider than this shrinks to its content.
constexpr int32_t ShrinkAboveWidth = 9000;

bool Floats(const TElementStyle* s) {
  return s && (s->Float == fLeft || s->Float == fRight);
}

TElementPosition PositionOf(const TElement* E) {
  const TElementStyle* s = E->OwnStyle();
  return s ? s->fPosition : epStatic;
}

// Absolute and fixed boxes are placed against a frame rather than the flow.
bool Placed(TElementPosition p) {
  return p == epAbsolute || p == epFixed;
}

// Layout writes into the styles that are never to be shared (floats, placed
// boxes, boxes centred by auto margins): one that is shared all the same is
// first made the element's own.
void OwnStyleForLayout(TElement& E) {
  const TElementStyle* s = E.OwnStyle();
  if (s && s->Holders > 1 && !s->Shareable()) E.UnshareStyle();
}

// Copies the written value of a length without its links to a style.
void RestoreMeasure(TMeasure& Dst, const TMeasure& Given) {
  Dst.fValue = Given.fValue;
  Dst.fMUnit = Given.fMUnit;
  Dst.Flags = Given.Flags;
  Dst.Reset();
}

// By the engine's own rules left and right narrow a static or relative box
// with an auto width; in standards mode they only move a relative box.
bool OffsetsNarrow(TElement& E) {
  THtDocument* doc = E.GetDocument();
  return !doc || !doc->Standards();
}

bool IsWrittenMargin(const TMeasure& M, int32_t Value) {
  return !M.GetAuto() && M.fMUnit == muPX && M.fValue == static_cast<float>(Value);
}

// Whether the child C of a container comes before Last in document order, so
// that a float C can already have been placed when Last is laid out. Last may
// be a deeper descendant (a text run inside an inline element) or generated
// content, which has no order key of its own.
bool ComesBefore(const TElement* C, const TElement* Last) {
  if (!Last) return true;
  if (C == Last) return false;
  if (Last->Index == 0) return true;
  return C->Index < Last->Index;
}

bool StandardsLayout(TElement& E) {
  THtDocument* doc = E.GetDocument();
  return doc && doc->Standards();
}

// In standards mode a block that starts no formatting context lets its floats
// hang out of it: they belong to the context around it, whose later lines and
// clearance reach them.
bool LendsFloats(TElement& C, const TElementStyle& cs) {
  return (cs.fDisplay == dsBlock || cs.fDisplay == dsListItem) &&
         C.Flags.Contains(efHasFloatElements) && !StartsBlockContext(C);
}

template <class TVisit>
bool VisitFloatsAt(TElement& Self, TElement* Last, int32_t Dx, int32_t Dy, bool Deep,
                   TVisit& Visit);

// The floats child c of a flow's box holds: itself when it floats, those in
// an inline child, and in standards mode those hanging out of a block child.
template <class TVisit>
bool VisitChildFloats(TElement& c, TElement* Last, int32_t Dx, int32_t Dy, bool Deep,
                      TVisit& Visit) {
  const TElementStyle* cs = c.OwnStyle();
  if (!cs || cs->fDisplay == dsNone) return true;
  if (Floats(cs)) {
    const TRect& r = c.OuterRect;
    Visit(c, cs->Float, TRect{r.Left + Dx, r.Top + Dy, r.Right + Dx, r.Bottom + Dy});
  } else if (cs->fDisplay == dsInline && c.Flags.Contains(efHasFloatElements)) {
    return VisitFloatsAt(c, Last, Dx, Dy, Deep, Visit);
  } else if (Deep && LendsFloats(c, *cs)) {
    // The child's content box, in its parent's content coordinates.
    return VisitFloatsAt(c, Last, Dx + c.InnerRect.Left, Dy + c.InnerRect.Top, Deep, Visit);
  }
  return true;
}

template <class TVisit>
bool VisitFloatsAt(TElement& Self, TElement* Last, int32_t Dx, int32_t Dy, bool Deep,
                   TVisit& Visit) {
  // Children not placed yet in the pass under way are skipped.
  int32_t n = Self.GetCount();
  if (Self.SelfFlow && Self.SelfFlow->Placing < n) n = Self.SelfFlow->Placing + 1;
  for (int32_t i = 0; i < n; ++i) {
    TElement* c = Self.E(i);
    if (!ComesBefore(c, Last)) return false;
    if (!VisitChildFloats(*c, Last, Dx, Dy, Deep, Visit)) return false;
  }
  return true;
}

// Calls Visit(float, side, outer box in Self's content coordinates) for every
// float placed in Self's flow that comes before Last: Self's floating children
// and the floats inside its inline children (their container is Self too), and
// in standards mode those hanging out of its blocks. Returns false once Last
// is reached.
template <class TVisit>
bool VisitFloats(TElement& Self, TElement* Last, TVisit&& Visit) {
  return VisitFloatsAt(Self, Last, 0, 0, StandardsLayout(Self), Visit);
}

// After child C of Self is laid out in Flow: C joins the float holders when
// it holds floats.
void NoteFloatHolder(TElement& Self, TFlow& Flow, TElement& C) {
  if (!Flow.FloatHoldersKept || C.GetParentElement() != &Self) return;
  TFlow::TFloatHolder H{&C, INT32_MIN, INT32_MIN, INT32_MIN};
  if (!Flow.FloatHolders.empty()) H = Flow.FloatHolders.back();
  H.E = &C;
  bool Any = false;
  auto Reach = [&](TElement&, TFloat Side, const TRect& r) {
    Any = true;
    // An empty float meets no line and holds nothing open, but is cleared.
    if (!r.IsEmpty()) H.ReachBottom = std::max(H.ReachBottom, r.Bottom);
    int32_t& SideReach = Side == fLeft ? H.ReachLeft : H.ReachRight;
    SideReach = std::max(SideReach, r.Bottom);
  };
  VisitChildFloats(C, nullptr, 0, 0, StandardsLayout(Self), Reach);
  if (Any) Flow.FloatHolders.push_back(H);
}

// The flow of Self when it keeps float holders that can answer for its child
// Last: how many of them come before Last in Before.
const TFlow* HoldersBefore(TElement& Self, TElement* Last, size_t& Before) {
  const TFlow* F = Self.SelfFlow.get();
  if (!F || !F->FloatHoldersKept || !Last || Last->GetParentElement() != &Self || Last->Index == 0)
    return nullptr;
  const auto& H = F->FloatHolders;
  // Mostly asked while Last is placed, when every holder comes before it.
  if (H.empty() || H.back().E->Index < Last->Index) {
    Before = H.size();
    return F;
  }
  // Holders follow document order: those before Last come first.
  Before = static_cast<size_t>(
      std::partition_point(H.begin(), H.end(),
                           [&](const TFlow::TFloatHolder& h) { return h.E->Index < Last->Index; }) -
      H.begin());
  return F;
}

// Visit for the floats placed in Self's flow before its child Last that may
// reach below Y, or, where Self's flow keeps no holders, VisitFloats.
template <class TVisit>
void VisitFloatsBelow(TElement& Self, TElement* Last, int32_t Y, TVisit&& Visit) {
  size_t n = 0;
  const TFlow* F = HoldersBefore(Self, Last, n);
  if (!F) {
    VisitFloats(Self, Last, Visit);
    return;
  }
  const bool Deep = StandardsLayout(Self);
  const auto& H = F->FloatHolders;
  while (n > 0 && H[n - 1].ReachBottom > Y) VisitChildFloats(*H[--n].E, nullptr, 0, 0, Deep, Visit);
}

// Whether floats of E's container or of a container above it in the same
// formatting context can reach into E's lines.
bool FloatsAround(TElement& E) {
  for (TElement* c = E.Container; c; c = c->Container) {
    if (c->Flags.Contains(efHasFloatElements)) return true;
    if (c->Container == c || StartsBlockContext(*c)) break;
  }
  return false;
}

// Whether a float's outer box meets the range y1..y2. Half-open ranges: a
// float that ends where a line starts is beside nothing, and a float not placed
// yet in this pass (an empty box) reaches nowhere.
bool Meets(const TRect& r, int32_t y1, int32_t y2) {
  if (r.IsEmpty()) return false;
  return (r.Top >= y1 && r.Top < y2) || (y1 >= r.Top && y1 < r.Bottom);
}

}  // namespace

// ---- Box sums ----

int32_t TElement::OuterDeltaX() {
  if (!fStyle) return 0;
  return LeftDelta() + RightDelta();
}

int32_t TElement::OuterDeltaY() {
  if (!fStyle) return 0;
  TElementStyle& s = *fStyle;
  return s.Margin[0].GetPixels() + s.Margin[2].GetPixels() + s.Border[0].W() + s.Border[2].W();
}

int32_t TElement::InnerDeltaX() {
  if (!fStyle) return 0;
  return fStyle->Padding[3].GetPixels() + fStyle->Padding[1].GetPixels();
}

int32_t TElement::InnerDeltaY() {
  if (!fStyle) return 0;
  return fStyle->Padding[0].GetPixels() + fStyle->Padding[2].GetPixels();
}

TElementStyle* TElement::OwnStyle() const {
  const TElement* parent = GetParentElement();
  if (parent && fStyle == parent->fStyle) return nullptr;
  return fStyle;
}

// ---- Sizes ----

namespace {

// What every child of the box being placed asks of it, known once for the
// whole row of children: the box's MaxBlockWidth (it holds still meanwhile),
// and whether no float lies in it or above it in its formatting context (valid
// until a box is next marked as holding floats). Each would otherwise walk the
// whole chain of containers again for each child.
thread_local uint32_t FloatMarks = 0;  // bumped whenever a box is marked as holding floats

struct TPlacingMemo {
  const TElement* E = nullptr;
  int32_t Width = 0;
  const TElement* FloatFree = nullptr;
  uint32_t Marks = 0;
};
thread_local TPlacingMemo PlacingMemo;

void MarkHoldsFloats(TElement& E) {
  E.SetFlag(efHasFloatElements, true);
  ++FloatMarks;
}

// No box from C up to the one that starts its formatting context holds floats,
// so GetLeft and GetRight of C are 0.
bool NoFloatsReach(TElement& C) {
  for (TElement* c = &C;; c = c->Container) {
    if (c->Flags.Contains(efHasFloatElements)) return false;
    if (!c->Container || c->Container == c || StartsBlockContext(*c)) return true;
  }
}

bool KnownFloatFree(const TElement* E) {
  return PlacingMemo.FloatFree == E && PlacingMemo.Marks == FloatMarks;
}

struct TPlacingMemoScope {
  const TPlacingMemo Saved = PlacingMemo;
  explicit TPlacingMemoScope(TElement& C) {
    // The document's width may still grow while its content is placed.
    TPlacingMemo memo;
    if (C.Container && C.Container != &C) memo.Width = C.MaxBlockWidth(), memo.E = &C;
    if (NoFloatsReach(C)) memo.FloatFree = &C, memo.Marks = FloatMarks;
    PlacingMemo = memo;
  }
  ~TPlacingMemoScope() { PlacingMemo = Saved; }
  TPlacingMemoScope(const TPlacingMemoScope&) = delete;
  TPlacingMemoScope& operator=(const TPlacingMemoScope&) = delete;
};

}  // namespace

int32_t TElement::MaxBlockWidth() {
  if (PlacingMemo.E == this) return PlacingMemo.Width;
  if (Rare().FUserWidth != 0) return OuterDeltaX() + InnerDeltaX() + Rare().FUserWidth;
  if (fStyle && !fStyle->Width.GetAuto()) return fStyle->Width.GetPixels();
  // The document's own width is always known (the client width), so blocks in
  // it have a definite width to stretch to.
  if (!Container || Container == this) return InnerWidth;
  return Container->MaxBlockWidth() - OuterDeltaX();
}

bool TElement::OutofFlow() {
  const TElementStyle* s = OwnStyle();
  if (!s) return false;
  return s->fPosition == epAbsolute || s->fPosition == epFixed || s->fPosition == epRunning ||
         s->Float != fNone;
}

namespace {

// An auto size given by both offsets instead: a relatively positioned box
// takes its container's inner size, a placed box its frame's, less the two
// offsets (Start, End) on that axis. False when neither applies.
bool SizeFromOffsets(TElement& E, TElementPosition pos, TMeasure& Start, TMeasure& End,
                     int32_t TElement::*Inner, int32_t& Size) {
  const bool own = !E.Container || E.Container == &E;
  TElement* frame = nullptr;
  if (pos == epRelative && !own)
    frame = E.Container;
  else if (Placed(pos))
    frame = pos == epFixed ? static_cast<TElement*>(E.GetDocument()) : E.AbsoluteParent();
  if (!frame || frame == &E) return false;
  const int32_t Base =
      pos != epRelative ? FrameSize(frame, Inner == &TElement::InnerWidth) : frame->*Inner;
  Size = Base - Start.GetPixels() - End.GetPixels();
  return true;
}

// A size the style gives: an absolute box takes percentages of its frame.
int32_t StyleSize(TElement& E, TElementPosition pos, TMeasure& Size, int32_t TElement::*Inner) {
  if (pos == epAbsolute) {
    TElement* frame = E.AbsoluteParent();
    if (frame && frame != &E) Size.Parent = &FrameSize(frame, Inner == &TElement::InnerWidth);
  }
  return Size.GetPixels();
}

}  // namespace

bool PercentHeightIsAuto(TElement& E, const TMeasure& Height) {
  if (Height.GetAuto() || Height.fMUnit != muPercent || !StandardsLayout(E)) return false;
  // Standards mode: a percentage of a containing block whose height depends
  // on its content is auto (CSS 2.1 10.5). Absolute boxes take it from their
  // frame, which is always sized.
  for (TElement* B = &E;;) {
    if (Placed(PositionOf(B))) return false;
    TElement* C = B->Container;
    if (!C || C == B || !C->fStyle) return false;
    const TElementStyle& cs = *C->fStyle;
    if (Placed(PositionOf(C)) && !cs.Top.GetAuto() && !cs.Bottom.GetAuto()) return false;
    if (cs.Height.GetAuto()) return true;
    if (cs.Height.fMUnit != muPercent) return false;
    B = C;
  }
}

bool TElement::FixedWidth(int32_t& W) {
  if (!fStyle) return false;
  TElementStyle& s = *fStyle;
  const TElementPosition pos = PositionOf(this);
  if (Rare().FUserWidth != 0) {
    W = InnerDeltaX() + Rare().FUserWidth + OuterDeltaX();
    MinWidth = W;
    return true;
  }
  if (s.Width.GetAuto()) {
    // Standards mode: the offsets of a relative box move it, they do not size it.
    const bool sizedByOffsets = pos != epRelative || OffsetsNarrow(*this);
    if (s.Left.GetAuto() || s.Right.GetAuto() || !sizedByOffsets) {
      // An absolute box shrinks to its content like a float.
      if ((s.fDisplay != dsBlock && s.fDisplay != dsListItem) || Floats(OwnStyle()) || Placed(pos))
        return false;
      const bool own = !Container || Container == this;
      CalcWidth = std::max(own ? OuterRect.Width() : Container->InnerWidth, MinWidth);
      if ((pos == epStatic || pos == epRelative) && OffsetsNarrow(*this)) {
        if (!s.Left.GetAuto()) CalcWidth -= s.Left.GetPixels();
        if (!s.Right.GetAuto()) CalcWidth -= s.Right.GetPixels();
      }
      W = CalcWidth;
      return MaxBlockWidth() < IndefiniteWidth;
    }
    return SizeFromOffsets(*this, pos, s.Left, s.Right, &TElement::InnerWidth, W);
  }
  W = StyleSize(*this, pos, s.Width, &TElement::InnerWidth) + InnerDeltaX() + OuterDeltaX();
  MinWidth = W;
  return true;
}

bool TElement::FixedHeight(int32_t& h) {
  if (!fStyle) return false;
  TElementStyle& s = *fStyle;
  const TElementPosition pos = PositionOf(this);
  if (Rare().FUserHeight != 0) {
    h = InnerDeltaY() + Rare().FUserHeight + OuterDeltaY();
    return true;
  }
  if (s.Height.GetAuto() || PercentHeightIsAuto(*this, s.Height)) {
    if (s.Top.GetAuto() || s.Bottom.GetAuto()) return false;
    return SizeFromOffsets(*this, pos, s.Top, s.Bottom, &TElement::InnerHeight, h);
  }
  h = StyleSize(*this, pos, s.Height, &TElement::InnerHeight) + InnerDeltaY() + OuterDeltaY();
  return true;
}

namespace {

// FixedWidth / FixedHeight asked only for the answer: the auto-width case
// writes CalcWidth and the fixed cases MinWidth, which must stay as they are.
bool HasFixedWidth(TElement& E) {
  const int32_t calcWidth = E.CalcWidth, minWidth = E.MinWidth;
  int32_t w = 0;
  const bool fixed = E.FixedWidth(w);
  E.CalcWidth = calcWidth;
  E.MinWidth = minWidth;
  return fixed;
}

bool HasFixedHeight(TElement& E) {
  int32_t h = 0;
  return E.FixedHeight(h);
}

// min-width then max-width, on the margin box (the limits are content sizes).
void ApplyWidthLimits(TElement& E) {
  TElementStyle& s = *E.fStyle;
  const int32_t deltas = E.InnerDeltaX() + E.OuterDeltaX();
  if (!s.MinWidth.GetAuto()) E.CalcWidth = std::max(E.CalcWidth, s.MinWidth.GetPixels() + deltas);
  if (!s.MaxWidth.GetAuto()) E.CalcWidth = std::min(E.CalcWidth, s.MaxWidth.GetPixels() + deltas);
}

void ApplyHeightLimits(TElement& E) {
  TElementStyle& s = *E.fStyle;
  const int32_t deltas = E.InnerDeltaY() + E.OuterDeltaY();
  if (!s.MinHeight.GetAuto() && !PercentHeightIsAuto(E, s.MinHeight))
    E.CalcHeight = std::max(E.CalcHeight, s.MinHeight.GetPixels() + deltas);
  if (!s.MaxHeight.GetAuto() && !PercentHeightIsAuto(E, s.MaxHeight))
    E.CalcHeight = std::min(E.CalcHeight, s.MaxHeight.GetPixels() + deltas);
}

// Moves the flow below a float that clears the other side: the current line
// ends and the next one starts under the float.
void FlowBelow(TFlow* Flow, TElement* Sender, int32_t Bottom) {
  Flow->NextLine(true, true, Sender);
  if (Flow->Y < Bottom) {
    Flow->Y = Bottom;
    Flow->GetLine(Flow->Line)->Y = Bottom;
  }
}

}  // namespace

// ---- Calc ----

void TElement::Calc(TFlow* Flow) {
  OwnStyleForLayout(*this);
  TElementStyle* s = fStyle;
  if (!s) return;
  if (s->fDisplay == dsNone) {
    CalcWidth = CalcHeight = 0;
    return;
  }
  if (TElement* Wrapper = PrepareTableDisplay(*this)) {
    // Laid out in this element's place, with this element inside.
    Wrapper->Calc(Flow);
    MinWidth = Wrapper->MinWidth;
    return;
  }
  FindContainer();
  if (Rare().Before && !GeneratedInside())
    Rare().Before->Calc(Flow);
  else if (TBreakElement* Br = PlainBreakOf(this))
    LayOutPlainBreak(*Br, Flow);
  if (TElementStyle* own = OwnStyle()) {
    const bool floats = Floats(own);
    if (Placed(own->fPosition)) NoteGivenDisplay(*this, own->fDisplay);
    if (own->fPosition != epStatic) PointOffsetsAtContainingBlock(*this);
    if (floats || Placed(own->fPosition)) own->fDisplay = dsBlock;
    if (floats && GetParentElement()) {
      MarkHoldsFloats(*GetParentElement());
      // A float inside inline elements reaches into its container's lines: the
      // inline elements up to the container are marked too, so the search for
      // floats looks inside them.
      // In standards mode the float belongs to the formatting context: every
      // box up to the one that starts it is searched.
      TElement* holder = Container;
      if (StandardsLayout(*this))
        while (holder && holder->Container && holder->Container != holder &&
               !StartsBlockContext(*holder))
          holder = holder->Container;
      for (TElement* a = GetParentElement(); a && a != holder; a = a->GetParentElement())
        MarkHoldsFloats(*a);
      if (holder && holder != this) MarkHoldsFloats(*holder);
    }
  }
  MinWidth = s->MinWidth.GetPixels();
  switch (s->fDisplay) {
    case dsInline:
      CalcInline(Flow);
      break;
    case dsInlineBlock:
      CalcInlineBlock(Flow);
      break;
    default:
      CalcBlock(Flow);
      break;
  }
  if (Rare().After && !GeneratedInside()) Rare().After->Calc(Flow);
}

namespace {

// What one block pass decides up front and its steps share.
struct TBlockPass {
  TElementStyle& s;
  TElementStyle* ownStyle;  // null for a text run sharing its parent's style
  THtDocument* doc;
  bool own;     // the element is its own container (the document)
  bool floats;  // floated left or right
  TElementPosition pos;
  bool inFlow;
  bool collapse = false;  // standards mode: the block's vertical margins collapse in the flow
  bool centre = false;    // auto horizontal margins centre the box
  bool shrink = false;    // an absolute box with an auto width: shrink-to-fit
  bool fixedWidth = false;
  bool fixedHeight = false;
  // Standards mode: where the border box must start to fit beside the floats
  // (a formatting-context box too wide for the room next to them).
  int32_t fitBelow = INT32_MIN;
};

// Floats above the flow, placed boxes above floats; a printed page has one layer.
void SetStackingLevel(TElement& E, TBlockPass& P) {
  if (!P.ownStyle) return;
  if (Placed(P.pos) || P.floats) {
    const TElement* parent = E.GetParentElement();
    const int32_t parentLayer = parent && parent->fStyle ? parent->fStyle->ZIndex : 0;
    P.s.ZIndex =
        std::max(P.s.ZIndex, StackingLayer(parentLayer, Positioned(P.pos), P.floats, P.s.ZOrder));
  }
  // The cascade gave every box of a page layer 0 already.
  if (P.doc && P.doc->Surface && P.doc->Surface->Paged() && P.s.ZIndex != 0) P.s.ZIndex = 0;
  if (P.doc) P.doc->NoteLayer(P.s.ZIndex);
}

// In standards mode a left margin that alone is auto pushes the box to the
// right; the engine's own rule centres the box whenever the left one is auto.
bool OnlyLeftMarginAuto(TElement& E, const TElementStyle& s) {
  return StandardsLayout(E) && !s.Margin[1].GetAuto() &&
         !(E.Rare().AutoMargins && E.Rare().AutoMargins->Given[1].GetAuto());
}

// Auto horizontal margins are 0 while the box is sized and centre it at the
// end. The margins written by an earlier pass give way to the style's own
// again, so that a pass at another width centres anew.
void SuspendAutoMargins(TElement& E, TBlockPass& P) {
  TElementStyle& s = P.s;
  if (TElement::TAutoMargins* A = E.Rare().AutoMargins.get(); A && A->Written) {
    // The right margin was written too unless only the left one was auto.
    if (IsWrittenMargin(s.Margin[3], A->WrittenMargin)) {
      RestoreMeasure(s.Margin[3], A->Given[0]);
      RestoreMeasure(s.Margin[1], A->Given[1]);
    }
    A->Written = false;
  }
  // A float's auto margins are 0: it goes to its side, never to the middle.
  P.centre = P.ownStyle && !P.own && !P.floats && s.Margin[3].GetAuto();
  // Nor does an absolute box placed by one offset or by its static position:
  // only one between a left and a right offset has room to centre in.
  if (Placed(P.pos) && (s.Left.GetAuto() || s.Right.GetAuto())) P.centre = false;
  if (!P.centre) return;
  std::unique_ptr<TElement::TAutoMargins>& A = E.WritableRare().AutoMargins;
  if (!A) A = std::make_unique<TElement::TAutoMargins>();
  A->Given[0] = s.Margin[3];
  A->Given[1] = s.Margin[1];
  s.Margin[3].SetPixels(0);
  if (!OnlyLeftMarginAuto(E, s)) s.Margin[1].SetPixels(0);
  A->Written = true;
  A->WrittenMargin = 0;
}

// The width the content is laid out in first: the style's, a float's
// provisional width, or what the container offers less relative offsets.
void ProvisionalWidth(TElement& E, TBlockPass& P) {
  P.fixedWidth = E.FixedWidth(E.CalcWidth);
  P.shrink = !P.fixedWidth && !P.own && Placed(P.pos);
  if (!P.fixedWidth) {
    if (P.floats || P.shrink) {
      // The content shows its natural width first.
      E.CalcWidth = FloatProvisionalWidth;
    } else {
      E.CalcWidth = P.own ? E.OuterRect.Width() : E.Container->InnerWidth;
      if (P.pos != epAbsolute && OffsetsNarrow(E)) {
        if (!P.s.Left.GetAuto()) E.CalcWidth -= P.s.Left.GetPixels();
        if (!P.s.Right.GetAuto()) E.CalcWidth -= P.s.Right.GetPixels();
      }
    }
  }
  // The content is laid out within the limits already, so it fits the box.
  ApplyWidthLimits(E);
}

// The height stays provisional until the content is known.
void ProvisionalHeight(TElement& E, TBlockPass& P) {
  P.fixedHeight = E.FixedHeight(E.CalcHeight);
  if (P.fixedHeight) return;
  if (P.floats)
    E.CalcHeight = FloatProvisionalHeight;
  else
    E.CalcHeight = P.own ? E.OuterRect.Height() : E.Container->InnerHeight;
}

// The bottom of the floats before E that it clears, in its container's content
// coordinates; INT32_MIN when it clears none.
int32_t ClearBelow(TElement& E, const TBlockPass& P) {
  const TElementStyle& s = P.s;
  TElement* C = E.Container;
  const bool any = StandardsLayout(E) ? FloatsAround(E) : C->Flags.Contains(efHasFloatElements);
  if (!P.ownStyle || s.Clear.Empty() || !any) return P.fitBelow;
  int32_t below = P.fitBelow;
  if (s.Clear.Contains(csLeft)) below = std::max(below, C->GetLeftClearTop(&E));
  if (s.Clear.Contains(csRight)) below = std::max(below, C->GetRightClearTop(&E));
  return below;
}

// The first bottom among C's floats before E beside [Top, Top + H): where a
// box that does not fit beside them tries again; INT32_MAX when none is there.
int32_t FirstFloatEnd(TElement& C, TElement* E, int32_t Top, int32_t H) {
  int32_t end = INT32_MAX;
  VisitFloats(C, E, [&](TElement&, TFloat, const TRect& r) {
    if (Meets(r, Top, Top + H)) end = std::min(end, r.Bottom);
  });
  return end;
}

// A box that starts a formatting context does not overlap the floats beside
// its top: it starts right of the left ones and, when its width is its
// own, narrows to the room between them; one of a given width that does not
// fit there goes down past them (outside collapsing margins, whose
// clearance is their own). Returns the box's left edge.
int32_t BesideFloats(TElement& E, TFlow* Flow, TBlockPass& P, int32_t& Y) {
  TElement* C = E.Container;
  if (!C || !FloatsAround(E)) return 0;
  // Y is the margin box's top; the border box is what must not overlap.
  const int32_t mt = P.s.Margin[0].GetPixels();
  const int32_t H = std::max(E.CalcHeight - mt - P.s.Margin[2].GetPixels(), 1);
  const bool given = E.Rare().FUserWidth != 0 || !P.s.Width.GetAuto();
  for (;;) {
    const int32_t top = Y + mt;
    const int32_t l = C->GetLeft(top, top + H, &E), r = C->GetRight(top, top + H, &E);
    const int32_t room = std::max(0, Flow->RWidth() - l - r);
    if (!given) {
      E.CalcWidth = std::min(E.CalcWidth, room);
      return l;
    }
    if (E.CalcWidth <= room || (l == 0 && r == 0)) return l;
    const int32_t next = FirstFloatEnd(*C, &E, top, H);
    // Each step passes a float's bottom, or there is nothing to pass.
    if (next == INT32_MAX || next <= top) return l;
    if (P.collapse) {
      // Clearance, as the clear property gives it: margins collapse above it.
      P.fitBelow = next;
      Y = ProvisionalBorderTop(E, *Flow, ClearBelow(E, P)) - mt;
      if (Y + mt < next) return l;
    } else {
      // The border box, not the margin box, goes below the floats.
      Y = Flow->Y = next - mt;
      Flow->GetLine(Flow->Line)->Y = Y;
    }
  }
}

// The box starts on a line of its own, below the floats it clears.
void StartOnOwnLine(TElement& E, TFlow* Flow, TBlockPass& P) {
  TElementStyle& s = P.s;
  const bool adjoins = P.collapse && MarginsAdjoin(*Flow);
  if (P.inFlow && !Flow->IsLineStart()) Flow->NextLine(true, true, &E);
  // A block is not a line of text: the first line's indent is not its own.
  if (P.inFlow) Flow->GetLine(Flow->Line)->Indent = 0;
  int32_t x = 0, y = Flow->Y;
  if (P.collapse) {
    // Line boxes since the last block keep its margins from this one's.
    if (!adjoins) RestartMargins(*Flow);
    y = ProvisionalBorderTop(E, *Flow, ClearBelow(E, P)) - s.Margin[0].GetPixels();
  } else if (P.inFlow && P.ownStyle && !s.Clear.Empty()) {
    int32_t below = 0;
    if (s.Clear.Contains(csLeft)) below = E.Container->GetLeftClearTop(&E);
    if (s.Clear.Contains(csRight)) below = std::max(below, E.Container->GetRightClearTop(&E));
    if (below > Flow->Y) {
      Flow->Y = below;
      Flow->GetLine(Flow->Line)->Y = below;
    }
    y = Flow->Y;
  }
  if (Placed(P.pos)) NoteStaticPosition(E, *Flow);
  // A float or shrinking box keeps its provisional width, so its content shows
  // its natural size.
  if (!P.fixedWidth && !P.floats && !P.shrink) E.CalcWidth = std::min(E.CalcWidth, Flow->RWidth());
  if (P.inFlow && !P.floats && StartsBlockContext(E)) x = BesideFloats(E, Flow, P, y);
  const TPoint shift = RelativeShift(E);
  x += shift.X;
  y += shift.Y;
  E.OuterRect = TRect{x, y, x + E.CalcWidth, y + E.CalcHeight};
}

// Floats and tables shrink to their content (a float never past its
// container: its content wraps instead); other blocks take the container's
// width unless it is beyond the shrinking threshold.
void WidthFromContent(TElement& E, TBlockPass& P) {
  if (P.fixedWidth) return;
  const int32_t shrunk = E.InnerDeltaX() + E.ContentWidth + E.OuterDeltaX();
  if (P.shrink) {
    // min(max(preferred minimum width, available width), preferred width)
    const int32_t least = E.InnerDeltaX() + E.MinWidth + E.OuterDeltaX();
    E.CalcWidth = std::min(std::max(least, ShrinkToFitSpace(E)), shrunk);
  } else if (P.floats || P.s.fDisplay == dsTable) {
    E.CalcWidth = shrunk;
    if (P.floats && !P.own)
      E.CalcWidth = std::min(E.CalcWidth, std::max(E.Container->InnerWidth, E.MinWidth));
  } else {
    E.CalcWidth = P.own ? std::max(E.CalcWidth, E.OuterRect.Width())
                        : std::min(E.CalcWidth, E.Container->InnerWidth);
    if (E.CalcWidth > ShrinkAboveWidth) E.CalcWidth = shrunk;
  }
}

// Both margins take half the free space (never less than 0, so a box wider
// than its container starts at its left edge).
void CentreBox(TElement& E, TBlockPass& P) {
  E.CalcRects();
  const int32_t border = E.BorderRect.Width();
  int32_t room = E.Container->InnerWidth - border;
  if (P.inFlow && !P.floats && StandardsLayout(E) && StartsBlockContext(E) && FloatsAround(E)) {
    // A box that starts a formatting context stands beside the floats: its
    // margins share the room between them (it already starts right of the
    // left ones).
    TElement& C = *E.Container;
    const int32_t top = E.BorderRect.Top, bottom = std::max(E.BorderRect.Bottom, top + 1);
    room -= C.GetLeft(top, bottom, &E) + C.GetRight(top, bottom, &E);
  }
  if (Placed(P.pos)) {
    // An absolute box centres between its offsets, inside its frame.
    TElement* frame = E.AbsoluteParent();
    if (frame && frame != &E)
      room = FrameSize(frame, true) - P.s.Left.GetPixels() - P.s.Right.GetPixels() - border;
  }
  int32_t m = std::max(0, room / 2), right = m;
  if (OnlyLeftMarginAuto(E, P.s)) {
    // The left margin takes all the room the right one leaves.
    right = P.s.Margin[1].GetPixels();
    m = std::max(0, room - right);
  } else {
    P.s.Margin[1].SetPixels(m);
  }
  P.s.Margin[3].SetPixels(m);
  if (E.Rare().AutoMargins) E.Rare().AutoMargins->WrittenMargin = m;
  E.CalcWidth = m + right + border;
  E.OuterRect.Right = E.OuterRect.Left + E.CalcWidth;
  E.CalcRects();
}

// Standards mode: the block's top margin collapses with the margins before it
// (and the ones its first children pass up); its line reaches to where the
// flow goes on after it. Returns the margin box's top. A block that moved from
// where its content was laid out is laid out again when floats may beside it.
int32_t PlaceCollapsed(TElement& E, TFlow* Flow, TBlockPass& P) {
  const int32_t marginTop = P.s.Margin[0].GetPixels();
  const int32_t relTop = RelativeShift(E).Y;
  const int32_t borderHeight =
      E.CalcHeight - E.OuterDeltaY() + P.s.Border[0].W() + P.s.Border[2].W();
  const TBlockPlace at = PlaceBlockMargins(E, *Flow, ClearBelow(E, P), borderHeight);
  PLineInfo line = Flow->GetLine(E.StartLine);
  line->Height = at.LineBottom - line->Y;
  const int32_t top = at.BorderTop - marginTop + relTop;
  if (top != E.OuterRect.Top && FloatsAround(E)) {
    E.OuterRect.Bottom += top - E.OuterRect.Top;
    E.OuterRect.Top = top;
    E.CalcRects();
    const int32_t width = E.CalcWidth, height = E.CalcHeight;
    E.CalcInnerElements();
    E.CalcWidth = width;
    if (P.fixedHeight) {
      E.CalcHeight = height;
    } else {
      E.CalcHeight = std::max(E.CalcHeight, E.InnerDeltaY() + E.ContentHeight + E.OuterDeltaY());
      ApplyHeightLimits(E);
    }
    // The lines beside the floats may have come out otherwise: the flow goes on
    // below the box as it is now.
    TFlowMargins& M = Flow->Margins;
    if (E.CalcHeight != height && M.Base == at.BorderTop + borderHeight) {
      M.Base += E.CalcHeight - height;
      line->Height += E.CalcHeight - height;
    }
  }
  return top;
}

// A float goes no higher than the floats before it, and one too wide for
// the room they leave goes down past the first of them to end, until it fits
// or none is beside it.
int32_t FittingFloatTop(TElement& E, int32_t Top) {
  TElement* C = E.Container;
  const int32_t H = std::max(E.CalcHeight, 1);
  // Never above a float that comes before it.
  VisitFloats(*C, &E, [&](TElement&, TFloat, const TRect& r) {
    if (!r.IsEmpty()) Top = std::max(Top, r.Top);
  });
  for (;;) {
    const int32_t l = C->GetLeft(Top, Top + H, &E), r = C->GetRight(Top, Top + H, &E);
    if ((l == 0 && r == 0) || l + E.CalcWidth + r <= C->InnerWidth) return Top;
    const int32_t next = FirstFloatEnd(*C, &E, Top, H);
    // Only floats of an enclosing box stand beside it: nothing here to pass.
    if (next == INT32_MAX || next <= Top) return Top;
    Top = next;
  }
}

// Floats go beside the floats already on their side, below them when they
// clear it or when the room beside them is too narrow; an in-flow block sets
// its line's height and follows the line's alignment. The flow moves to the
// next line after an in-flow block.
void PlaceBox(TElement& E, TFlow* Flow, TBlockPass& P) {
  TElement* C = E.Container;
  int32_t x = E.OuterRect.Left, top = E.OuterRect.Top;
  const bool clearLeft = P.s.Clear.Contains(csLeft), clearRight = P.s.Clear.Contains(csRight);
  if (P.floats) {
    if (clearLeft) top = std::max(top, C->GetLeftClearTop(&E));
    if (clearRight) top = std::max(top, C->GetRightClearTop(&E));
    top = FittingFloatTop(E, top);
    // Inline content already on the line keeps its place: a float too wide
    // for the room left beside it goes below the line (as far as it is known).
    if (top == Flow->Y && !Flow->BeforeContent()) {
      const int32_t H = std::max(E.CalcHeight, 1);
      const int32_t Used = std::abs(Flow->X - Flow->EdgeX);
      if (C->GetLeft(top, top + H, &E) + Used + E.CalcWidth + C->GetRight(top, top + H, &E) >
          C->InnerWidth)
        top = FittingFloatTop(E, top + Flow->GetLine(Flow->Line)->Height);
    }
  }
  if (P.floats && P.s.Float == fLeft) {
    x = clearLeft ? 0 : C->GetLeft(top, top + E.CalcHeight, &E);
    if (clearRight) FlowBelow(Flow, &E, top + E.CalcHeight);
  } else if (P.floats) {
    x = C->InnerWidth - E.CalcWidth - (clearRight ? 0 : C->GetRight(top, top + E.CalcHeight, &E));
    if (clearLeft) FlowBelow(Flow, &E, top + E.CalcHeight);
  } else if (P.inFlow && E.StartLine < Flow->LineCount()) {
    PLineInfo line = Flow->GetLine(E.StartLine);
    if (P.collapse) {
      top = PlaceCollapsed(E, Flow, P);
    } else {
      // A negative margin box pulls what follows up over the box.
      line->Height = E.CalcHeight;
    }
    // The line's alignment places the box; a relative box moves from there.
    if (line->Align == thRightJustify)
      x = C->InnerWidth - E.CalcWidth + RelativeShift(E).X;
    else if (line->Align == thCenter)
      x = std::max(0, (C->InnerWidth - E.CalcWidth) / 2) + RelativeShift(E).X;
  }
  E.OuterRect = TRect{x, top, x + E.CalcWidth, top + E.CalcHeight};
  if (P.collapse)
    Flow->EndBlockLine(&E);
  else if (P.inFlow)
    Flow->NextLine(true, false, &E);
  if (P.collapse) Flow->Margins.LiveLine = Flow->Line;
}

// Out-of-flow boxes count towards the size of what holds them; a positioned
// box is the frame of the absolute boxes inside it, and those placed from its
// bottom or right edge move now that its size is final.
void PlaceOutOfFlow(TElement& E, TBlockPass& P) {
  if (Placed(P.pos)) {
    E.CalcPosition();
    // A box placed from the bottom or right edge of a frame that is still being
    // laid out counts once the frame's size is final.
    if (!PlacedFromFrameEnd(&E)) CountInBody(&E);
  } else if ((P.floats || P.pos == epRunning) && !P.own) {
    TElement& C = *E.Container;
    // In standards mode a right float takes the room from its left edge to the
    // container's right, whatever width the container was laid out at (a
    // table measures its cells at a trial width): its own margin box and the
    // right floats beside it.
    const bool Right = P.floats && P.s.Float == fRight && StandardsLayout(E);
    C.ContentWidth =
        std::max(C.ContentWidth, Right ? C.InnerWidth - E.OuterRect.Left : E.OuterRect.Right);
    // A float hanging out of a block that starts no formatting context makes
    // the box that starts one taller instead (HoldHangingFloats).
    if (!P.floats || !StandardsLayout(E) || StartsBlockContext(C))
      C.ContentHeight = std::max(C.ContentHeight, E.OuterRect.Bottom);
  }
  if (P.pos == epRelative || P.pos == epAbsolute) RepositionAbsoluteBoxes(&E, &E);
}

// A box that scrolls vertically keeps its scroll bar's range.
void UpdateScrollState(TElement& E) {
  const TElementStyle& s = *E.fStyle;
  if (s.OverflowY == eoScroll && !E.Rare().OverflowData)
    E.WritableRare().OverflowData = HtMakeOwned<TOverflowData>(&E);
  if (E.Rare().OverflowData && s.OverflowY == eoScroll && E.CalcHeight < E.ContentHeight)
    E.Rare().OverflowData->VBar->Max = E.ContentHeight;
}

}  // namespace

void TElement::CalcBlock(TFlow* Flow) {
  OwnStyleForLayout(*this);
  TElementStyle* ownStyle = OwnStyle();
  const bool own = !Container || Container == this;
  TBlockPass P{*fStyle,          ownStyle,         GetDocument(), own,
               Floats(ownStyle), PositionOf(this), !OutofFlow()};
  P.collapse = P.inFlow && !own && ownStyle && Flow->Margins.Active;

  SetStackingLevel(*this, P);
  SuspendAutoMargins(*this, P);
  ProvisionalWidth(*this, P);
  ProvisionalHeight(*this, P);
  if (!own) StartOnOwnLine(*this, Flow, P);

  // The content, at the provisional width.
  CalcRects();
  CalcInnerElements();
  if (P.inFlow)
    Flow->ContentWidth = std::max(Flow->ContentWidth, InnerDeltaX() + ContentWidth + OuterDeltaX());

  WidthFromContent(*this, P);
  ApplyWidthLimits(*this);
  // The content again at the final width.
  if (OuterRect.Width() != CalcWidth) {
    OuterRect.Right = OuterRect.Left + CalcWidth;
    CalcRects();
    CalcInnerElements();
    CalcWidth = OuterRect.Width();
  }
  if (P.centre) CentreBox(*this, P);

  // The pen passes the box.
  if (P.inFlow) {
    StartLine = EndLine = Flow->Line;
    RTLInc(Flow->X, CalcWidth);
  }
  // Height from the content, then the height limits.
  if (!P.fixedHeight)
    CalcHeight = std::max(CalcHeight, InnerDeltaY() + ContentHeight + OuterDeltaY());
  ApplyHeightLimits(*this);

  if (!own) PlaceBox(*this, Flow, P);
  CalcRects();
  if (SelfFlow) SelfFlow->R = InnerRect;
  PlaceOutOfFlow(*this, P);
  UpdateScrollState(*this);
}

bool PlacedFromFrameEnd(TElement* E) {
  const TElementStyle* s = E->OwnStyle();
  if (!s || s->fPosition != epAbsolute) return false;
  TElement* frame = E->AbsoluteParent();
  return frame && frame != E && frame != E->GetDocument() &&
         (!s->Bottom.GetAuto() || !s->Right.GetAuto());
}

namespace {

// In standards mode a box that starts a formatting context grows to hold the
// floats hanging out of the blocks inside it.
void HoldHangingFloats(TElement& Self) {
  if (!StandardsLayout(Self) || !StartsBlockContext(Self)) return;
  // The float holders know how far down the floats reach.
  const TFlow* F = Self.SelfFlow.get();
  if (F && F->FloatHoldersKept) {
    if (!F->FloatHolders.empty())
      Self.ContentHeight = std::max(Self.ContentHeight, F->FloatHolders.back().ReachBottom);
    return;
  }
  VisitFloats(Self, nullptr, [&](TElement&, TFloat, const TRect& r) {
    if (!r.IsEmpty()) Self.ContentHeight = std::max(Self.ContentHeight, r.Bottom);
  });
}

// In standards mode an empty list item still holds the line its marker
// stands on, as high as a line of its own text would be.
int32_t MarkerLine(TElement& E) {
  TElementStyle& s = *E.fStyle;
  if (s.fDisplay != dsListItem || s.ListStyleType == lstNone || !StandardsLayout(E)) return 0;
  THtDocument* Doc = E.GetDocument();
  if (!Doc || !Doc->Surface || !Doc->Surface->FontCache) return 0;
  THtmlFont* F =
      Doc->Surface->FontCache->GetFont(s.FontLookupName(), s.FontSize.GetPixels(), s.TextStyle);
  if (!F) return 0;
  return RoundToInt(std::ceil(StandardsLineHeight(s.LineHeight, F->Height, F->NormalLineHeight())));
}

}  // namespace

void CountInBody(TElement* E) {
  THtDocument* doc = E->GetDocument();
  if (!doc || !doc->BodyElement) return;
  TElement* body = doc->BodyElement;
  body->ContentWidth = std::max(body->ContentWidth, E->GetRealLeft() + E->OuterRect.Right);
  body->ContentHeight = std::max(body->ContentHeight, E->GetRealTop() + E->OuterRect.Bottom);
}

void TElement::CalcInnerElements() {
  if (TTableLayout* Table = OwnedTable(this)) {
    Table->CalcTable();
    return;
  }
  const bool fixedWidth = HasFixedWidth(*this);
  const bool fixedHeight = HasFixedHeight(*this);
  ContentWidth = ContentHeight = 0;
  TElement* const Generated[2] = {GeneratedInside() ? Rare().Before.get() : nullptr,
                                  GeneratedInside() ? Rare().After.get() : nullptr};
  if (GetCount() > 0 || Generated[0] || Generated[1]) {
    CheckSelfFlow();
    TFlow& flow = *SelfFlow;
    flow.R = InnerRect;
    InnerWidth = InnerRect.Width();
    InnerHeight = InnerRect.Height();
    // Floats from an earlier pass must not reach into lines laid out before
    // they are placed again. Those of the child being placed are cleared
    // here; those in later children are out of reach (TFlow::Placing).
    flow.Placing = INT32_MAX;
    auto unplace = [](TElement& c, TFloat, const TRect&) { c.OuterRect = TRect{}; };
    if (Flags.Contains(efHasFloatElements)) VisitFloatsAt(*this, nullptr, 0, 0, false, unplace);
    flow.Reset(true);
    BeginFlowMargins(*this, flow);
    flow.GetLine(0)->Align = fStyle ? fStyle->GetAlign() : thLeftJustify;
    flow.FloatHoldersKept = true;
    auto place = [&](TElement* child) {
      child->Calc(&flow);
      NoteFloatHolder(*this, flow, *child);
      const TElementPosition pos = PositionOf(child);
      if (!child->fStyle ||
          (child->fStyle->fDisplay != dsNone && !Placed(pos) && pos != epRunning)) {
        MinWidth = std::max(MinWidth, child->MinWidth);
        flow.ContentWidth = std::max(flow.ContentWidth, child->MinWidth);
      }
    };
    {
      const TPlacingMemoScope memo(*this);
      flow.Placing = -1;
      if (Generated[0]) place(Generated[0]);
      for (int32_t i = 0; i < GetCount(); ++i) {
        flow.Placing = i;
        place(E(i));
      }
      flow.Placing = INT32_MAX;
      if (Generated[1]) place(Generated[1]);
    }
    if (fStyle && (fStyle->fDisplay == dsBlock || fStyle->fDisplay == dsListItem) &&
        flow.IsLineStart())
      flow.GetLine(flow.Line)->Height = 0;
    const bool adjoins = flow.Margins.Active && MarginsAdjoin(flow);
    // Nothing after the last block: no line of its own for the trailing margins.
    if (adjoins) flow.GetLine(flow.Line)->Height = 0;
    // Every float of the box is placed by now: the last line makes room for
    // them as the others did.
    flow.NextLine(true, true, nullptr);
    if (flow.Margins.Active) flow.Y = flow.Height = FinishFlowMargins(*this, flow, adjoins);
    if (Flags.Contains(efHasFloatElements)) HoldHangingFloats(*this);
    // Most containers hold no absolute box: their children are not walked.
    if (flow.HoldsPlacedBoxes) PlaceStaticBoxes(*this, flow);
    ContentWidth = std::max(ContentWidth, flow.ContentWidth);
    ContentHeight = std::max(ContentHeight, flow.Y);
    if (!fixedWidth) CalcWidth = OuterDeltaX() + flow.ContentWidth + InnerDeltaX();
    if (!fixedHeight) CalcHeight = OuterDeltaY() + flow.Height + InnerDeltaY();
  } else if (fStyle) {
    // An empty box keeps a definite width (a rule, a coloured bar); without
    // one it shrinks to its paddings and borders.
    if (fStyle->Width.GetAuto() && !fixedWidth) CalcWidth = InnerDeltaX() + OuterDeltaX();
    if ((fStyle->Height.GetAuto() || PercentHeightIsAuto(*this, fStyle->Height)) && !fixedHeight) {
      ContentHeight = MarkerLine(*this);
      CalcHeight = InnerDeltaY() + ContentHeight + OuterDeltaY();
    }
  }
  for (int32_t i = 0; i < GetCount(); ++i) E(i)->UpdateRTL(SelfFlow.get());
}

// ---- Floats ----

int32_t TElement::GetLeft(int32_t y1, int32_t y2, TElement* LastElement) {
  if (KnownFloatFree(this)) return 0;
  int32_t result = 0;
  // Floats outside a box that starts a formatting context never reach into
  // it: such a box stands beside them instead.
  if (Container && Container != this && !StartsBlockContext(*this)) {
    // The range in the container's coordinates starts at this content box.
    int32_t v = Container->GetLeft(y1 + InnerRect.Top, y2 + InnerRect.Top, this);
    if (v > 0) v -= InnerRect.Left;
    result = std::max(v, 0);
  }
  if (GetCount() > 0 && LastElement != this && Flags.Contains(efHasFloatElements))
    VisitFloatsBelow(*this, LastElement, y1, [&](TElement&, TFloat Side, const TRect& r) {
      if (Side == fLeft && Meets(r, y1, y2)) result = std::max(result, r.Right);
    });
  return result;
}

int32_t TElement::GetRight(int32_t y1, int32_t y2, TElement* LastElement) {
  if (KnownFloatFree(this)) return 0;
  int32_t result = 0;
  if (Container && Container != this && !StartsBlockContext(*this)) {
    int32_t v = Container->GetRight(y1 + InnerRect.Top, y2 + InnerRect.Top, this);
    if (v != 0) v += InnerRect.Right - Container->InnerWidth;
    result = std::max(v, 0);
  }
  if (GetCount() > 0 && LastElement != this && Flags.Contains(efHasFloatElements))
    VisitFloatsBelow(*this, LastElement, y1, [&](TElement&, TFloat Side, const TRect& r) {
      if (Side == fRight && Meets(r, y1, y2)) result = std::max(result, InnerWidth - r.Left);
    });
  return result;
}

namespace {

int32_t ClearTop(TElement& Self, TElement* E, TFloat Side) {
  int32_t bottom = 0;
  size_t n = 0;
  const bool Holds = Self.Flags.Contains(efHasFloatElements);
  if (const TFlow* F = Holds ? HoldersBefore(Self, E, n) : nullptr) {
    // The holders before E know how far down their floats reach.
    if (n > 0) {
      const TFlow::TFloatHolder& H = F->FloatHolders[n - 1];
      bottom = std::max(bottom, Side == fLeft ? H.ReachLeft : H.ReachRight);
    }
  } else if (Holds) {
    VisitFloats(Self, E, [&](TElement&, TFloat CSide, const TRect& r) {
      if (CSide == Side) bottom = std::max(bottom, r.Bottom);
    });
  }
  // In standards mode the floats before Self in its formatting context are
  // cleared as well.
  if (Self.Container && Self.Container != &Self && StandardsLayout(Self) &&
      !StartsBlockContext(Self))
    bottom = std::max(bottom, ClearTop(*Self.Container, &Self, Side) - Self.InnerRect.Top);
  return bottom;
}

}  // namespace

int32_t TElement::GetLeftClearTop(TElement* E) {
  return ClearTop(*this, E, fLeft);
}

int32_t TElement::GetRightClearTop(TElement* E) {
  return ClearTop(*this, E, fRight);
}

// ---- The document ----

void THtDocument::RunBlockLayout() {
  // The text of a first line is known after breaking; once it took its own
  // style the lines are broken again (a few times at most, should the new
  // style move the line's end).
  for (int32_t pass = 0;; ++pass) {
    TFlow flow(this);
    flow.R = InnerRect;
    Calc(&flow);
    if (pass == 3 || !SettleFirstLines(*this, pass == 0)) break;
  }
  if (SelfFlow) {
    CalcWidth = InnerDeltaX() + SelfFlow->ContentWidth + OuterDeltaX();
    CalcHeight = InnerDeltaY() + SelfFlow->Height + OuterDeltaY();
  }
}
