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
  for (int32_t i = 0; i < Box.GetCount() && !fActive; ++i) fActive = IsBlockChild(*Box.E(i));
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
  PaintUpTo(IsBlockChild(Child) ? Child.StartLine - 1 : Child.EndLine);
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
