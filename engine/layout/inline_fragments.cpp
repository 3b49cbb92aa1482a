#include "engine/layout/inline_fragments.h"

#include "engine/dom/element.h"

namespace {

bool IsInlineBox(TElement* E) {
  return E->fStyle && E->fStyle->fDisplay == dsInline;
}

}  // namespace

bool LineHoldsBlock(TElement& E, int32_t Line) {
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* C = E.E(i);
    if (!C->fStyle || !C->Visible() || C->OutofFlow()) continue;
    if (Line < C->StartLine || Line > C->EndLine) continue;
    const TDisplayStyle D = C->fStyle->fDisplay;
    if (D == dsInlineBlock || D == dsNone) continue;
    if (D != dsInline || LineHoldsBlock(*C, Line)) return true;
  }
  return false;
}

std::vector<TInlineFragment> InlineFragments(TElement& E) {
  std::vector<TInlineFragment> Out;
  const int32_t n = static_cast<int32_t>(E.SelfRects.size());
  if (!IsInlineBox(&E) || n == 0) return Out;
  const int32_t StartEdge = E.LeftDelta();
  const int32_t EndEdge = E.RightDelta();
  for (int32_t k = 0; k < n; ++k) {
    const bool Start = k == 0, End = k == n - 1;
    if (n > 1 && LineHoldsBlock(E, E.StartLine + k)) continue;
    // Every fragment reaches one pixel past its content.
    const int32_t Edges = (Start ? StartEdge : 0) + (End ? EndEdge : 0) + 1;
    const bool NoContent = E.SelfRects[k].Width() <= Edges;
    if (NoContent && !(Start && StartEdge > 0) && !(End && EndEdge > 0)) continue;
    Out.push_back(TInlineFragment{k, Start, End});
  }
  return Out;
}
