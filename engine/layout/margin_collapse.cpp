#include "engine/layout/margin_collapse.h"

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/flow.h"

namespace {

bool OwnContainer(const TElement& E) {
  return !E.Container || E.Container == &E;
}

bool TopAdjoinsChildren(TElement& E) {
  TElementStyle& s = *E.fStyle;
  return !StartsBlockContext(E) && s.Border[0].W() == 0 && s.Padding[0].GetPixels() == 0;
}

bool BottomClear(TElement& E) {
  TElementStyle& s = *E.fStyle;
  return s.Border[2].W() == 0 && s.Padding[2].GetPixels() == 0 && E.Rare().FUserHeight == 0;
}

// The bottom margin of the last child adjoins the box's own when nothing
// separates them and the box's height comes from its content.
bool BottomAdjoinsChildren(TElement& E) {
  return !StartsBlockContext(E) && BottomClear(E) && E.fStyle->Height.GetAuto();
}

bool ZeroOrAuto(TMeasure& M) {
  return M.GetAuto() || M.GetPixels() == 0;
}

// A box with no height of its own whose top and bottom margins may meet.
bool MayCollapseThrough(TElement& E) {
  TElementStyle& s = *E.fStyle;
  return TopAdjoinsChildren(E) && BottomClear(E) && ZeroOrAuto(s.Height) && ZeroOrAuto(s.MinHeight);
}

TBlockMargins BlockMarginsOf(TElement& E) {
  TBlockMargins m;
  TElementStyle& s = *E.fStyle;
  m.Top.Add(s.Margin[0].GetPixels());
  m.Bottom.Add(s.Margin[2].GetPixels());
  if (E.GetCount() > 0 && E.SelfFlow && E.SelfFlow->Margins.Active) {
    const TFlowMargins& own = E.SelfFlow->Margins;
    if (own.AbsorbsTop) m.Top.Add(own.StartStrut);
    m.Bottom.Add(own.EndStrut);
    m.Through = own.Through;
  } else if (E.GetCount() == 0) {
    m.Through = MayCollapseThrough(E);
  }
  return m;
}

}  // namespace

bool StartsBlockContext(TElement& E) {
  const TElementStyle* s = E.fStyle;
  if (!s || OwnContainer(E) || E.OutofFlow()) return true;
  if (s->fDisplay != dsBlock && s->fDisplay != dsListItem) return true;
  return s->OverflowX != eoVisible || s->OverflowY != eoVisible;
}

void BeginFlowMargins(TElement& Container, TFlow& Flow) {
  TFlowMargins& M = Flow.Margins;
  M = TFlowMargins{};
  THtDocument* doc = Container.GetDocument();
  M.Active = doc && doc->Standards() && Container.fStyle;
  if (!M.Active) return;
  M.AbsorbsTop = TopAdjoinsChildren(Container);
  if (OwnContainer(Container)) {
    // The document plays body, whose top margin collapses with its first
    // child's like any box's; the document itself never moves, so the pending
    // margin starts above its content instead.
    const int32_t top = Container.fStyle->Margin[0].GetPixels();
    M.Strut.Add(top);
    M.Base = Flow.Y - top;
    M.AtStart = false;
  }
  M.LiveLine = Flow.Line;
}

bool MarginsAdjoin(const TFlow& Flow) {
  return Flow.IsLineStart() && Flow.Line == Flow.Margins.LiveLine;
}

void RestartMargins(TFlow& Flow) {
  TFlowMargins& M = Flow.Margins;
  M.Base = Flow.Y;
  M.Strut = TMarginStrut{};
  M.AtStart = false;
  M.HeldByClearance = false;
  M.LiveLine = Flow.Line;
}

int32_t ProvisionalBorderTop(TElement& E, const TFlow& Flow, int32_t ClearBelow) {
  const TFlowMargins& M = Flow.Margins;
  int32_t top = M.Base;
  if (!(M.AtStart && M.AbsorbsTop)) {
    TMarginStrut s = M.Strut;
    s.Add(E.fStyle->Margin[0].GetPixels());
    top += s.Value();
  }
  return std::max(top, ClearBelow);
}

TBlockPlace PlaceBlockMargins(TElement& E, TFlow& Flow, int32_t ClearBelow, int32_t BorderHeight) {
  TFlowMargins& M = Flow.Margins;
  const TBlockMargins b = BlockMarginsOf(E);
  const bool through = b.Through && BorderHeight == 0;
  const bool atStart = M.AtStart && M.AbsorbsTop;
  TMarginStrut joined = M.Strut;
  joined.Add(b.Top);
  int32_t top = atStart ? M.Base : M.Base + joined.Value();
  if (ClearBelow > top) {
    // Clearance: the border box goes below the floats, and its top margin no
    // longer meets the margins before it nor the container's.
    top = ClearBelow;
    M.AtStart = false;
    M.Base = top + BorderHeight;
    M.Strut = b.Bottom;
    if (through) {
      // Its margins, joined with the next box's, start at the top of its own
      // top margin, which now sits below the clearance.
      M.Base = top - b.Top.Value();
      M.Strut = b.Top;
      M.Strut.Add(b.Bottom);
    }
    M.HeldByClearance = through;
  } else if (atStart) {
    M.StartStrut.Add(b.Top);
    if (through) {
      M.StartStrut.Add(b.Bottom);
    } else {
      M.AtStart = false;
      M.Base = top + BorderHeight;
      M.Strut = b.Bottom;
      M.HeldByClearance = false;
    }
  } else if (through) {
    // Its border top sits where it would with a bottom border; its margins
    // join the pending ones and all meet the next box.
    joined.Add(b.Bottom);
    M.Strut = joined;
  } else {
    M.AtStart = false;
    M.Base = top + BorderHeight;
    M.Strut = b.Bottom;
    M.HeldByClearance = false;
  }
  const int32_t lineBottom = M.AtStart && M.AbsorbsTop ? M.Base : M.Base + M.Strut.Value();
  return TBlockPlace{top, lineBottom};
}

int32_t FinishFlowMargins(TElement& Container, TFlow& Flow, bool Adjoins) {
  TFlowMargins& M = Flow.Margins;
  if (!Adjoins) return Flow.Y;
  if (OwnContainer(Container)) {
    // The document's bottom margin collapses with the last child's; its own
    // margin box adds the margin again.
    const int32_t bottom = Container.fStyle->Margin[2].GetPixels();
    TMarginStrut s = M.Strut;
    s.Add(bottom);
    return M.Base + s.Value() - bottom;
  }
  if (M.AtStart && M.AbsorbsTop) {
    // Nothing but boxes that collapse through: their margins went out at the top.
    M.Through = MayCollapseThrough(Container);
    return M.Base;
  }
  if (BottomAdjoinsChildren(Container) && !M.HeldByClearance) {
    M.EndStrut = M.Strut;
    return M.Base;
  }
  return M.Base + M.Strut.Value();
}
