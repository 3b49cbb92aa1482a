#include "engine/paint/page_breaks.h"

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/flow.h"
#include "engine/layout/table_layout.h"

namespace {

bool Wait(TElement* E, TFlow* Flow) {
  E->Flags.Exclude(efCompletelyDrawn);
  if (Flow) Flow->FirstLinetoPrint = E->StartLine;
  return true;
}

// Surface y of the bottom of what must stand together on one page: the whole
// box for page-break-inside: avoid; the header and first body row of a table
// that has not started printing. False when nothing of E is kept together.
bool KeptBottom(TElement* E, int32_t& Bottom) {
  const int32_t Top = E->GetSurfaceTop();
  if (E->fStyle->PageBreakInside == pbAvoid) {
    Bottom = Top + E->OuterRect.Bottom;
    return true;
  }
  TTableLayout* T = AsTable(E);
  if (!T || T->FirstRow > 0 || T->RowCut || T->Body.empty()) return false;
  Bottom = Top + E->InnerRect.Top + T->Body[0]->OuterRect.Bottom;
  return true;
}

}  // namespace

bool WaitsForNextPage(TElement* E, TFlow* Flow) {
  THtDocument* Doc = E->GetDocument();
  if (!Doc) return false;
  TElementStyle& S = *E->fStyle;
  const int32_t PageTop = Doc->PageTop();
  const bool AtPageTop = E->GetSurfaceTop() + E->OuterRect.Top <= PageTop;
  if (S.PageBreakBefore == pbAlways && !E->Flags.Contains(efPBBeforeProcessed)) {
    E->Flags.Include(efPBBeforeProcessed);
    if (!AtPageTop) return Wait(E, Flow);
  }
  if (E->Flags.Contains(efPBINsideProcessed) || AtPageTop) return false;
  const int32_t Bottom = Doc->PageBottom();
  int32_t Kept = 0;
  if (!KeptBottom(E, Kept)) return false;
  // What is taller than a page is split wherever the page ends.
  if (Kept <= Bottom || Kept - (E->GetSurfaceTop() + E->OuterRect.Top) > Bottom - PageTop)
    return false;
  E->Flags.Include(efPBINsideProcessed);
  return Wait(E, Flow);
}

void BreakAfter(TElement* E) {
  if (E->fStyle->PageBreakAfter != pbAlways || !E->Flags.Contains(efCompletelyDrawn) ||
      E->Flags.Contains(efPBAfterProcessed))
    return;
  E->Flags.Exclude(efCompletelyDrawn);
  E->Flags.Include(efPBAfterProcessed);
}

void FinishPrinted(TElement* E) {
  if (!E->SelfFlow || !E->Flags.Contains(efCompletelyDrawn)) return;
  const bool Running = E->fStyle && E->fStyle->fPosition == epRunning;
  E->SelfFlow->FirstLinetoPrint = Running ? 0 : E->SelfFlow->LineCount() + 1;
}
