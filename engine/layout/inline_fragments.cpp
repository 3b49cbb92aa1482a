/*
 * Selects which line rectangles of an inline box show as fragments and which carry its edges.
 * InlineFragments walks SelfRects, dropping lines that LineHoldsBlock claims, then edgeless ones
 * where FragmentHasContent finds nothing; both helpers descend through nested inline boxes. Inline
 * layout must run first, as it sets StartLine, EndLine and SelfRects.
 */
#include "engine/layout/inline_fragments.h"

#include "engine/dom/element.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"

namespace {

bool IsInlineBox(TElement* E) {
  return E->fStyle && E->fStyle->fDisplay == dsInline;
}

// Something of E's subtree shows on Line: text, an atomic box, a block, or
// an edge of an inline box inside it.
bool FragmentHasContent(TElement& E, int32_t Line) {
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* C = E.E(i);
    if (!C->Visible() || C->OutofFlow() || Line < C->StartLine || Line > C->EndLine) continue;
    if (auto* T = dynamic_cast<TTextElement*>(C)) {
      // Cannot go negative after the range test above; a run with no rectangle for this line
      // counts as empty.
      const size_t k = static_cast<size_t>(Line - T->StartLine);
      if (k < T->SelfRects.size() && T->SelfRects[k].Width() > 0) return true;
      continue;
    }
    if (!IsInlineBox(C)) return true;
    if ((Line == C->StartLine && C->LeftDelta() > 0) || (Line == C->EndLine && C->RightDelta() > 0))
      return true;
    if (FragmentHasContent(*C, Line)) return true;
  }
  return false;
}

}  // namespace

bool LineHoldsBlock(TElement& E, int32_t Line) {
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* C = E.E(i);
    if (!C->fStyle || !C->Visible() || C->OutofFlow()) continue;
    if (Line < C->StartLine || Line > C->EndLine) continue;
    const TDisplayStyle D = C->fStyle->fDisplay;
    // Not descended into, so a block inside an inline-block never splits E.
    if (AtomicInline(D) || D == dsNone) continue;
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
    // With three rectangles and a block on the middle one, 0 (Start) and 2 (End) can remain; a
    // sole rectangle is kept despite a block.
    if (n > 1 && LineHoldsBlock(E, E.StartLine + k)) continue;
    const bool Edge = (Start && StartEdge > 0) || (End && EndEdge > 0);
    if (!Edge && !FragmentHasContent(E, E.StartLine + k)) continue;
    Out.push_back(TInlineFragment{k, Start, End});
  }
  return Out;
}
