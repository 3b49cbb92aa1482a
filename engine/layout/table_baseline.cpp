#include "engine/layout/table_baseline.h"

#include "engine/dom/element.h"
#include "engine/layout/flow.h"

namespace {

bool IsBlank(const std::u16string& s) {
  for (char16_t c : s)
    if (c > u' ') return false;
  return true;
}

// Boxes that stand outside the lines of their container.
bool OutOfFlow(const TElementStyle& S) {
  return S.fDisplay == dsNone || S.Float == fLeft || S.Float == fRight ||
         S.fPosition == epAbsolute || S.fPosition == epFixed;
}

bool OnLine(const TElementStyle& S) {
  return AtomicInline(S.fDisplay);
}

// The baseline of line Line of Container's flow, in Container's content box.
int32_t LineBaseline(TElement& Container, int32_t Line) {
  TFlow* F = Container.SelfFlow.get();
  if (!F || Line < 0 || Line >= F->LineCount()) return -1;
  const TLineInfo& L = F->fLines[Line];
  // Standards-mode lines know their baseline from their fonts.
  if (L.Base >= 0) return L.Y + L.Base;
  return L.Y + (L.Height * 3 + 2) / 4;
}

// Searches E's children in order; the result is in the content box of Box,
// the block whose flow holds E's lines.
int32_t Search(TElement& E, TElement& Box) {
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* C = E.E(i);
    if (C->fTag == u"!") continue;
    if (C->fTag.empty()) {  // a text run
      if (!IsBlank(C->Content()) && !C->SelfRects.empty()) return LineBaseline(Box, C->StartLine);
      continue;
    }
    const TElementStyle* S = C->fStyle;
    if (!S || OutOfFlow(*S)) continue;
    if (OnLine(*S)) return LineBaseline(Box, C->StartLine);
    if (S->fDisplay == dsInline) {
      const int32_t b = Search(*C, Box);
      if (b >= 0) return b;
      continue;
    }
    // A block (or a table part): its own first line, moved into Box.
    const int32_t b = Search(*C, *C);
    if (b >= 0) return C->InnerRect.Top + b;
  }
  return -1;
}

}  // namespace

int32_t FirstBaseline(TElement& E) {
  return Search(E, E);
}
