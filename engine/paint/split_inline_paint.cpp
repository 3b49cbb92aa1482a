#include "engine/paint/split_inline_paint.h"

#include <climits>

#include "engine/dom/element.h"
#include "engine/layout/flow.h"
#include "engine/layout/line_box.h"

namespace {

thread_local TSplitInlinePaint* Current = nullptr;

bool IsBlockChild(TElement& C) {
  if (!C.fStyle || !C.Visible() || C.OutofFlow()) return false;
  const TDisplayStyle D = C.fStyle->fDisplay;
  return !InlineLevel(D) && D != dsNone;
}

// A block stands among E's children, or inside its inline children.
bool HoldsBlock(TElement& E) {
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* C = E.E(i);
    if (IsBlockChild(*C)) return true;
    if (C->fStyle && C->fStyle->fDisplay == dsInline && HoldsBlock(*C)) return true;
  }
  return false;
}

}  // namespace

std::vector<TInlineFragment> PaintedFragments(TElement& E) {
  std::vector<TInlineFragment> All = InlineFragments(E);
  const TSplitInlinePaint* P = TSplitInlinePaint::Of(&E);
  if (!P) return All;
  std::vector<TInlineFragment> Out;
  for (const TInlineFragment& F : All) {
    const int32_t Line = E.StartLine + F.Index;
    if (P->InPiece(Line)) Out.push_back(F);
  }
  return Out;
}

TSplitInlinePaint::TSplitInlinePaint(TElement& Box, TCanvas* Canvas, bool OwnLayer,
                                     TPaintBox PaintBox)
    : fBox(Box), fCanvas(Canvas), fPaintBox(PaintBox) {
  if (!OwnLayer || !Box.fStyle || Box.fStyle->fDisplay != dsInline || !UsesLineBoxes(Box)) return;
  fActive = HoldsBlock(Box);
  if (!fActive) return;
  fNext = Box.StartLine;
  fOuter = Current;
  Current = this;
}

TSplitInlinePaint::~TSplitInlinePaint() {
  if (fActive) Current = fOuter;
}

TSplitInlinePaint* TSplitInlinePaint::Of(const TElement* Box) {
  for (TSplitInlinePaint* P = Current; P; P = P->fOuter)
    if (&P->fBox == Box) return P;
  return nullptr;
}

void TSplitInlinePaint::BeforeChild(TElement& Child) {
  if (!fActive || !Child.Visible() || Child.OutofFlow()) return;
  int32_t Last = Child.EndLine;
  if (IsBlockChild(Child))
    Last = Child.StartLine - 1;
  else if (Child.fStyle && Child.fStyle->fDisplay == dsInline && HoldsBlock(Child))
    // The child is painted in pieces too: only its first line's go first.
    Last = LineHoldsBlock(Child, Child.StartLine) ? Child.StartLine - 1 : Child.StartLine;
  // The boxes around this one paint their pieces of those lines first, below.
  std::vector<TSplitInlinePaint*> Chain;
  for (TSplitInlinePaint* P = this; P; P = P->fOuter) Chain.push_back(P);
  for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) (*It)->PaintUpTo(Last);
}

void TSplitInlinePaint::Finish() {
  if (fActive) PaintUpTo(INT_MAX);
}

void TSplitInlinePaint::PaintUpTo(int32_t LastLine) {
  if (LastLine < fNext) return;
  fFrom = fNext;
  fTo = LastLine;
  fPaintBox(&fBox, fCanvas, true);
  fNext = LastLine == INT_MAX ? INT_MAX : LastLine + 1;
  fTo = -1;
}
