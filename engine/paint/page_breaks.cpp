#include "engine/paint/page_breaks.h"

#include <algorithm>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"
#include "engine/layout/pagination.h"
#include "engine/layout/table_layout.h"
#include "graphics/surface.h"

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

// What a page after S would show: not a blank run of text, nothing hidden,
// no running header or footer (those come on every page anyway).
bool Prints(TElement* S) {
  if (!S->fStyle || S->fStyle->fDisplay == dsNone || S->fStyle->fPosition == epRunning)
    return false;
  if (auto* T = dynamic_cast<TTextElement*>(S)) return !T->Empty;
  return true;
}

// Anything printable comes after E in the document: a break after the last
// content would only leave a blank page.
bool ContentFollows(TElement* E) {
  for (TElement* A = E; A && A->GetParentElement(); A = A->GetParentElement())
    for (TElement* S = A->Next(); S; S = S->Next())
      if (Prints(S)) return true;
  return false;
}

// The box itself shows on paper: a background, a border or a shadow.
bool ShowsBox(TElement* E) {
  const TElementStyle& S = *E->fStyle;
  return S.Background.Present() || !S.NoShadow() || S.BorderPresent();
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
      E->Flags.Contains(efPBAfterProcessed) || !ContentFollows(E))
    return;
  E->Flags.Exclude(efCompletelyDrawn);
  E->Flags.Include(efPBAfterProcessed);
}

void CutAtPageBottom(TElement* E) {
  // Tables, rows and cells are cut by the table's own rows; a block that did
  // not print all its content goes on from its first line not printed.
  if (E->fStyle->fDisplay != dsBlock || !E->Flags.Contains(efCompletelyDrawn)) return;
  THtDocument* Doc = E->GetDocument();
  if (!Doc || !Doc->Pagination) return;
  const int32_t Top = E->GetSurfaceTop();
  const int32_t Bottom = Doc->PageBottom();
  if (Top + E->BorderRect.Bottom <= Bottom) return;
  // Blank space at the end of the document would only add a blank page.
  if (!ShowsBox(E) && !ContentFollows(E)) return;
  E->Flags.Exclude(efCompletelyDrawn);
  // Its lines are all on this page; the next shows only the rest of the box.
  if (E->SelfFlow) E->SelfFlow->FirstLinetoPrint = E->SelfFlow->LineCount() + 1;
  Doc->Pagination->CutBox = E;
  Doc->Pagination->CutAt = E->GetRealTop() + std::max(Bottom - Top, E->BorderRect.Top + 1);
}

void FinishPrinted(TElement* E) {
  if (!E->SelfFlow || !E->Flags.Contains(efCompletelyDrawn)) return;
  const bool Running = E->fStyle && E->fStyle->fPosition == epRunning;
  E->SelfFlow->FirstLinetoPrint = Running ? 0 : E->SelfFlow->LineCount() + 1;
}

bool WaitsBelowCut(TElement* Cell) {
  return Cell->fStyle->fDisplay == dsTableCell && Cell->SelfFlow &&
         Cell->SelfFlow->PrintLimit != INT32_MAX;
}

TRect PageBand(TElement* E, const TRect& Box) {
  THtDocument* Doc = E->GetDocument();
  if (!Doc || !Doc->Surface || !Doc->Surface->Paged() || E->Container == E || E->OutofFlow())
    return Box;
  TRect Band = Box;
  Band.Top = std::max(Box.Top, Doc->PageTop());
  Band.Bottom = std::min(Box.Bottom, std::max(Band.Top, Doc->PageBottom()));
  return Band;
}
