#include "engine/paint/table_paint.h"

#include <algorithm>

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

// Paints E's box as if its border box were Box: the painting reads the
// border box, and the table paints a box other than the one it lays out.
template <class F>
void WithBorderBox(TElement& E, const TRect& Box, F Paint) {
  const TRect Kept = E.BorderRect;
  E.BorderRect = Box;
  Paint();
  E.BorderRect = Kept;
}

// A collapsed table's border lies on the grid's outer cell borders, so the
// two make one line as in browsers; a table border wider than the cells'
// grows outward from there, within the table's border box. Drawn after the
// rows, it wins over the cells' outer borders.
void DrawCollapsedBorder(TTableLayout& Table, TCanvas* Canvas) {
  TElement& T = Table.TableElement();
  TRect Grid{};
  for (const std::vector<TElement*>* Group : {&Table.Header, &Table.Body, &Table.Footer})
    for (TElement* Row : *Group)
      Grid = Grid.IsEmpty() ? Row->OuterRect
                            : TRect{std::min(Grid.Left, Row->OuterRect.Left),
                                    std::min(Grid.Top, Row->OuterRect.Top),
                                    std::max(Grid.Right, Row->OuterRect.Right),
                                    std::max(Grid.Bottom, Row->OuterRect.Bottom)};
  if (Grid.IsEmpty()) return;
  TElementStyle& S = *T.fStyle;
  const auto Out = [&](int Side, int32_t Cells) { return std::max(0, S.Border[Side].W() - Cells); };
  TRect Box = ROffset(Grid, T.InnerRect.Left, T.InnerRect.Top);
  Box.Left = std::max(T.BorderRect.Left, Box.Left - Out(3, Table.BorderWidth));
  Box.Top = std::max(T.BorderRect.Top, Box.Top - Out(0, Table.BorderHeight));
  Box.Right = std::min(T.BorderRect.Right, Box.Right + Out(1, Table.BorderWidth));
  Box.Bottom = std::min(T.BorderRect.Bottom, Box.Bottom + Out(2, Table.BorderHeight));
  WithBorderBox(T, Box, [&] { T.DrawBorder(Canvas); });
}

}  // namespace

void PaintTableBox(TTableLayout& Table, TCanvas* Canvas, bool WithBackground) {
  TElement& T = Table.TableElement();
  // Captions stand outside the table's box, above it.
  TRect Box = T.BorderRect;
  if (!Table.Captions.empty()) Box.Top = std::min(Box.Bottom, Box.Top + Table.GridTop);
  WithBorderBox(T, Box, [&] {
    if (WithBackground) T.FillBackground(Canvas);
    if (!Table.Collapsed()) T.DrawBorder(Canvas);
  });
}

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
  if (Table.Collapsed() && T.fStyle->ZIndex == ZIndex && T.fStyle->Visibility == viVisible)
    DrawCollapsedBorder(Table, Canvas);
}
