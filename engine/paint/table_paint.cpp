#include "engine/paint/table_paint.h"

#include "engine/dom/element.h"
#include "engine/layout/flow.h"
#include "engine/layout/table_layout.h"

namespace {

// A row out of view may still hold a row-spanning cell that reaches into it.
bool RowShows(TElement& Row) {
  if (Row.InView()) return true;
  TTableRowLayout* R = AsTableRow(&Row);
  return R && R->SpanHeight > Row.OuterRect.Height();
}

}  // namespace

void DrawTableContent(TTableLayout& Table, TCanvas* Canvas, int32_t ZIndex) {
  TElement& T = Table.TableElement();
  if (T.GetCount() == 0) return;
  T.CheckSelfFlow();
  TFlow& Own = *T.SelfFlow;
  Own.R = T.InnerRect;
  Own.Reset(false);
  for (TElement* C : Table.Captions)
    if (C->EndLine >= Own.FirstLinetoPrint) C->Draw(Canvas, &Own, ZIndex);
  // Paged surfaces: the pagination of rows (header repeat, FirstRow,
  // UpdateRowspans) hooks in here.
  for (const std::vector<TElement*>* Group : {&Table.Header, &Table.Body, &Table.Footer})
    for (TElement* Row : *Group)
      if (RowShows(*Row)) Row->Draw(Canvas, &Own, ZIndex);
}
