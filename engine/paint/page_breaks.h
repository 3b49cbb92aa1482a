// The page-break rules of element painting on a paged surface: where a block
// starts a new page (page-break-before, page-break-inside: avoid, a table
// whose first row cannot follow on this page), where a page ends after a
// block (page-break-after), and how a flow remembers that it was printed.
#pragma once

class TElement;
class TFlow;
struct TRect;

// Before an in-flow block paints: true when it waits for the next page. It
// then paints nothing now and its container's flow goes on from its line. A
// block already at the top of its page never waits (that would only leave a
// blank page).
bool WaitsForNextPage(TElement* E, TFlow* Flow);
// After an in-flow block painted whole: page-break-after: always ends the page.
void BreakAfter(TElement* E);
// After an in-flow block painted its content: a box that reaches below the
// page's bottom goes on at the top of the next page.
void CutAtPageBottom(TElement* E);
// After an element painted on a paged surface: a whole one marks every line
// of its own flow printed; a running header or footer prints whole on every
// page.
void FinishPrinted(TElement* E);
// A row-spanning cell cut at its page's last row: its lines below the cut
// wait for the next page while the rest of its row prints on this one.
bool WaitsBelowCut(TElement* Cell);
// An in-flow box cut by the edges of a printed page shows its background and
// border only inside the page's content area: Box (surface coordinates) cut
// to that area's top and bottom. Box itself where E is not printed or not cut.
TRect PageBand(TElement* E, const TRect& Box);
