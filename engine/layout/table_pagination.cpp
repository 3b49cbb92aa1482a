// Pagination of tables: where a table cut by a page goes on. The rows of a
// page are chosen while painting (paint/table_paint.cpp); this decides where
// the next page starts so that its repeated header fits above the first row.
#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/table_layout.h"

void TTableLayout::ResetPagination() {
  FirstRow = 0;
  LastPageRow = 0;
  fTempTableTop = -1;
  RowCut = false;
  CutCells.clear();
}

void TTableLayout::ContinueOnNextPage() {
  if (RowCut || FirstRow <= 0 || FirstRow >= static_cast<int32_t>(Body.size())) return;
  TElement& T = TableElement();
  THtDocument* Doc = T.GetDocument();
  if (!Doc) return;
  // The header band (its rows and the spacing below them) goes above the row.
  const int32_t Band = Header.empty() ? 0 : Body[0]->OuterRect.Top - Header[0]->OuterRect.Top;
  Doc->NextRealTop = -(T.GetRealTop() + T.InnerRect.Top + Body[FirstRow]->OuterRect.Top - Band);
}
