#include "engine/paint/table_paint.h"

#include <algorithm>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/layout/flow.h"
#include "engine/layout/table_layout.h"
#include "graphics/gp_graphics.h"
#include "graphics/surface.h"

namespace {

// A row out of view may still hold a row-spanning cell that reaches into it.
bool RowShows(TElement& Row) {
  if (Row.InView()) return true;
  TTableRowLayout* R = AsTableRow(&Row);
  return R && R->SpanHeight > Row.OuterRect.Height();
}

// The table's border box: captions stand outside it, above it or below it.
TRect TableBox(TTableLayout& Table) {
  TElement& T = Table.TableElement();
  TRect Box = T.BorderRect;
  if (Table.Captions.empty()) return Box;
  Box.Top = std::min(Box.Bottom, Box.Top + Table.GridTop);
  const int32_t Below = T.ContentHeight - Table.GridBottom;
  if (Below > 0) Box.Bottom = std::max(Box.Top, Box.Bottom - Below);
  return Box;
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

bool IsPaged(TElement& T) {
  THtDocument* Doc = T.GetDocument();
  return Doc && Doc->Surface && Doc->Surface->Paged();
}

// Surface y of the bottom of a row's box.
int32_t RowBottom(TElement* Row) {
  return Row->GetSurfaceTop() + Row->OuterRect.Bottom;
}

// A row printed on its page is done, even where a cell cut at the page
// bottom (a row span) holds more lines: the next page starts below it.
void MarkPrinted(TElement* E) {
  E->Flags.Include(efCompletelyDrawn);
  if (E->SelfFlow) E->SelfFlow->FirstLinetoPrint = E->SelfFlow->LineCount() + 1;
  for (int32_t i = 0; i < E->GetCount(); ++i) MarkPrinted(E->E(i));
}

// The header rows drawn again at the top of a page that continues the table.
void RepeatHeader(TTableLayout& Table, TCanvas* Canvas, TFlow& Own, int32_t ZIndex) {
  TElement& T = Table.TableElement();
  THtDocument* Doc = T.GetDocument();
  const int32_t PageTopDoc = Doc->PageTop() - Doc->DocOffsetY + Doc->Surface->OffsetY;
  Table.fTempTableTop = PageTopDoc - Table.Header[0]->OuterRect.Top;
  struct TRestore {
    TTableLayout& T;
    ~TRestore() { T.fTempTableTop = -1; }
  } Restore{Table};
  for (TElement* Row : Table.Header) {
    // Printed on an earlier page: its lines are to be printed again.
    Row->ResetFirstLine();
    Row->Draw(Canvas, &Own, ZIndex);
    MarkPrinted(Row);
  }
}

// Surface y of the top and of the content bottom of a row.
int32_t RowTop(TElement* Row) {
  return Row->GetSurfaceTop() + Row->OuterRect.Top;
}
int32_t RowContentBottom(TElement* Row) {
  return Row->GetSurfaceTop() + Row->InnerRect.Bottom;
}

// A cut cell's lines below its cut were kept for this page: they go on where
// the page's first row starts, the box from there to the cell's bottom, or
// to this page's last row when the span goes on further (Bottom, surface y;
// cut again then). Returns whether the cell is done.
bool ContinueCutCell(TTableLayout::TCutCell& C, TElement* FirstRow, int32_t Bottom, TCanvas* Canvas,
                     int32_t ZIndex) {
  TElement* Cell = C.Cell;
  TElement* Row = Cell->GetParentElement();
  TFlow* F = Cell->SelfFlow.get();
  if (!Row || !F) return true;
  const int32_t Origin = Cell->GetSurfaceTop();
  const int32_t Top = RowTop(FirstRow) - Origin;
  const bool Done = Origin + C.Bottom <= Bottom;
  if (Top < C.Bottom) {
    // The first line not printed comes to the top of the continued box.
    const int32_t Shift = C.NextLine < F->LineCount() ? F->fLines[C.NextLine].Y : 0;
    Cell->OuterRect.Top = Top - Shift;
    Cell->OuterRect.Bottom = Done ? C.Bottom : std::max(Top, Bottom - Origin);
    Cell->CalcRects();
    F->PrintLimit = Done ? INT32_MAX : Cell->InnerRect.Height();
    F->FirstLinetoPrint = C.NextLine;
    Cell->Flags.Exclude(efCompletelyDrawn);
    // What lies above the page's first row was printed already. Below, the
    // last lines may overflow a box that lost room to the cut's padding and
    // spacing: they show over the next row rather than getting lost.
    TGPGraphics* G = Cell->GetDocument()->Surface->G;
    const TRect Box = Cell->BorderRect;
    const TCanvasSaveState Saved = G->SetClip(MakeRect(
        ROffset(TRect{Box.Left, Top, Box.Right, INT32_MAX / 2}, Cell->GetSurfaceLeft(), Origin)));
    Row->CheckSelfFlow();
    Row->SelfFlow->Reset(false);
    try {
      Cell->Draw(Canvas, Row->SelfFlow.get(), ZIndex);
    } catch (...) {
      G->ResetClip(Saved);
      throw;
    }
    G->ResetClip(Saved);
    C.NextLine = F->FirstLinetoPrint;
  }
  if (!Done) return false;
  // The screen's layout again: the whole box, its content laid out in it.
  Cell->OuterRect.Top = C.Top;
  Cell->OuterRect.Bottom = C.Bottom;
  Cell->CalcRects();
  Cell->CalcInnerElements();
  Cell->CalcHeight = Cell->OuterRect.Height();
  F->PrintLimit = INT32_MAX;
  MarkPrinted(Cell);
  return true;
}

// Body and footer rows of one printed page: the rows from FirstRow that fit
// above the page bottom. A first row that cannot fit on any page is drawn and
// cut inside its cells; a row that would fit on the next page goes there.
void DrawPagedRows(TTableLayout& Table, TCanvas* Canvas, TFlow& Own, int32_t ZIndex) {
  TElement& T = Table.TableElement();
  THtDocument* Doc = T.GetDocument();
  std::vector<TElement*> Rows = Table.Body;
  Rows.insert(Rows.end(), Table.Footer.begin(), Table.Footer.end());
  const int32_t Count = static_cast<int32_t>(Rows.size());
  const int32_t Start = Table.FirstRow;
  const bool Continued = Start > 0 || Table.RowCut;
  const int32_t Bottom = Doc->PageBottom();
  // A row may wait for the next page when something of the table's own page
  // stands above it there; otherwise waiting would never end.
  const bool MayWait = !Continued && T.GetSurfaceTop() + T.BorderRect.Top > Doc->PageTop();
  int32_t Last = Start - 1;
  bool CutInside = false;
  for (int32_t i = Start; i < Count; ++i) {
    if (RowBottom(Rows[i]) <= Bottom) {
      Last = i;
      continue;
    }
    if (i == Start && !MayWait) {
      Last = i;
      CutInside = true;
    }
    break;
  }
  Table.LastPageRow = Last;
  const bool Cuts =
      Last + 1 < Count && !CutInside && Last < static_cast<int32_t>(Table.Body.size());
  // Cells cut on earlier pages first: their rows were printed there.
  std::vector<TTableLayout::TCutCell>& CutCells = Table.CutCells;
  if (Continued && Start < Count) {
    const int32_t CutBottom = Cuts && Last >= Start ? RowContentBottom(Rows[Last]) : INT32_MAX;
    std::erase_if(CutCells, [&](TTableLayout::TCutCell& C) {
      return ContinueCutCell(C, Rows[Start], CutBottom, Canvas, ZIndex);
    });
  }
  const size_t NewCuts = CutCells.size();
  if (Cuts)
    for (int32_t i = Start; i <= Last; ++i) Table.UpdateRowspans(Rows[i]);
  Table.RowCut = false;
  for (int32_t i = Start; i <= Last; ++i) {
    Rows[i]->Draw(Canvas, &Own, ZIndex);
    if (CutInside && i == Last && !Rows[i]->Flags.Contains(efCompletelyDrawn)) {
      Table.RowCut = true;
      break;
    }
    for (size_t c = NewCuts; c < CutCells.size(); ++c)
      if (CutCells[c].Cell->GetParentElement() == Rows[i])
        CutCells[c].NextLine = CutCells[c].Cell->SelfFlow->FirstLinetoPrint;
    MarkPrinted(Rows[i]);
  }
  Table.FirstRow = Table.RowCut ? Last : Last + 1;
  if (Table.FirstRow < Count) T.Flags.Exclude(efCompletelyDrawn);
}

// Surface box of E's border box.
TRect SurfaceBorderBox(TElement& E) {
  return ROffset(E.BorderRect, E.GetSurfaceLeft(), E.GetSurfaceTop());
}

// Paints E's background as if its border box were the surface box Area,
// showing only inside the surface box Cell.
void FillPartBackground(TElement& E, const TRect& Area, const TRect& Cell, TCanvas* Canvas) {
  TGPGraphics* G =
      E.GetDocument() && E.GetDocument()->Surface ? E.GetDocument()->Surface->G : nullptr;
  if (!G) return;
  const TRect Own = ROffset(Area, -E.GetSurfaceLeft(), -E.GetSurfaceTop());
  const TCanvasSaveState Saved = G->SetClip(MakeRect(Cell));
  WithBorderBox(E, Own, [&] { E.FillBackground(Canvas); });
  G->ResetClip(Saved);
}

// The area of a row or row group: its box reaches across the table's content,
// the spacing at the two ends included, while its cells stand inside that.
TRect CellsArea(TTableLayout& Table, TElement& Part) {
  TRect R = SurfaceBorderBox(Part);
  if (R.Width() > 2 * Table.HCellSpacing) {
    R.Left += Table.HCellSpacing;
    R.Right -= Table.HCellSpacing;
  }
  return R;
}

bool ShowsBackground(const TElement* E, int32_t ZIndex) {
  const TElementStyle* S = E ? E->fStyle : nullptr;
  return S && S->ZIndex == ZIndex && S->Visibility == viVisible && S->Background.Present();
}

// Column groups, columns, row groups and rows paint their backgrounds in the
// cells they hold, in that order, under the cells (which paint their own): the
// spacing between cells shows the table's background. Each is one area, a
// picture placed in it runs on across its cells; a column's area runs from the
// first row's top to the last row's bottom.
void DrawPartBackgrounds(TTableLayout& Table, TCanvas* Canvas, int32_t ZIndex) {
  TElement& T = Table.TableElement();
  const std::vector<TElement*>* Groups[] = {&Table.Header, &Table.Body, &Table.Footer};
  TElement *FirstRow = nullptr, *LastRow = nullptr;
  for (const std::vector<TElement*>* G : Groups)
    if (!G->empty()) {
      if (!FirstRow) FirstRow = G->front();
      LastRow = G->back();
    }
  if (!FirstRow) return;
  // Per grid column: the column group and the column over it, with their
  // areas; filled only when a column element shows a background.
  struct TColumnPart {
    TElement* E = nullptr;
    TRect Area;
  };
  const int32_t Cols = std::max(Table.ColCount, 0);
  std::vector<TColumnPart> ColGroups, Columns;
  Table.VisitColumns([&](TElement& E, TElement*, int32_t Col, int32_t Span) {
    if (Span <= 0 || !ShowsBackground(&E, ZIndex)) return;
    if (Columns.empty()) {
      ColGroups.resize(Cols);
      Columns.resize(Cols);
    }
    const TRect First = SurfaceBorderBox(*FirstRow);
    const int32_t X = First.Left + Table.ColumnsLeft(Col);
    const TRect Area{X, First.Top, X + Table.ColumnsWidth(Col, Span),
                     SurfaceBorderBox(*LastRow).Bottom};
    auto& Parts = E.fStyle->fDisplay == dsTableColumnGroup ? ColGroups : Columns;
    for (int32_t c = Col; c < Col + Span && c < Cols; ++c) Parts[c] = {&E, Area};
  });
  for (const std::vector<TElement*>* G : Groups)
    for (TElement* Row : *G) {
      TElement* RowGroup = Row->GetParentElement();
      if (RowGroup == &T || !ShowsBackground(RowGroup, ZIndex)) RowGroup = nullptr;
      const bool RowFill = ShowsBackground(Row, ZIndex);
      if ((Columns.empty() && !RowGroup && !RowFill) || !RowShows(*Row)) continue;
      for (int32_t i = 0; i < Row->GetCount(); ++i) {
        TElement* Cell = Row->E(i);
        TTableCellLayout* CL = AsTableCell(Cell);
        if (!CL || !Cell->fStyle || Cell->fStyle->fDisplay == dsNone || HidesEmptyCell(*Cell))
          continue;
        const TRect Box = SurfaceBorderBox(*Cell);
        if (!Columns.empty() && CL->fCol >= 0 && CL->fCol < Cols)
          for (const TColumnPart* P : {&ColGroups[CL->fCol], &Columns[CL->fCol]})
            if (P->E) FillPartBackground(*P->E, P->Area, Box, Canvas);
        if (RowGroup) FillPartBackground(*RowGroup, CellsArea(Table, *RowGroup), Box, Canvas);
        if (RowFill) FillPartBackground(*Row, CellsArea(Table, *Row), Box, Canvas);
      }
    }
}

// The rows, page by page when printing.
void DrawRows(TTableLayout& Table, TCanvas* Canvas, TFlow& Own, int32_t ZIndex) {
  TElement& T = Table.TableElement();
  DrawPartBackgrounds(Table, Canvas, ZIndex);
  if (!IsPaged(T)) {
    for (const std::vector<TElement*>* Group : {&Table.Header, &Table.Body, &Table.Footer})
      for (TElement* Row : *Group)
        if (RowShows(*Row)) Row->Draw(Canvas, &Own, ZIndex);
  } else if (Table.FirstRow == 0 && !Table.RowCut) {
    for (TElement* Row : Table.Header) {
      Row->Draw(Canvas, &Own, ZIndex);
      MarkPrinted(Row);
    }
    DrawPagedRows(Table, Canvas, Own, ZIndex);
  } else {
    if (!Table.RowCut && !Table.Header.empty()) RepeatHeader(Table, Canvas, Own, ZIndex);
    DrawPagedRows(Table, Canvas, Own, ZIndex);
  }
}

}  // namespace

namespace {

bool HasVisibleContent(TElement& E) {
  if (E.Rare().Before || E.Rare().After) return true;
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* C = E.E(i);
    if (C->fTag == u"!") continue;  // comments
    if (C->fTag.empty()) {
      const std::u16string& Text = C->Content();
      // White space that collapses away is nothing; a no-break space is content.
      const bool Blank = std::all_of(Text.begin(), Text.end(), [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
      });
      const TElementStyle* S = C->fStyle;
      const bool Kept = S && (S->WhiteSpace == wsPre || S->WhiteSpace == wsPreWrap);
      if (!Blank || (Kept && !Text.empty())) return true;
      continue;
    }
    if (C->fStyle && C->fStyle->fDisplay != dsNone) return true;
  }
  return false;
}

}  // namespace

bool HidesEmptyCell(TElement& Cell) {
  TElementStyle* S = Cell.fStyle;
  if (!S || S->fDisplay != dsTableCell || S->EmptyCells != ecsHide) return false;
  TElement* Row = Cell.GetParentElement();
  TTableRowLayout* RL = Row ? AsTableRow(Row) : nullptr;
  if (!RL || !RL->Table || RL->Table->Collapsed()) return false;
  return !HasVisibleContent(Cell);
}

void PaintTableBox(TTableLayout& Table, TCanvas* Canvas, bool WithBackground) {
  TElement& T = Table.TableElement();
  WithBorderBox(T, TableBox(Table), [&] {
    if (WithBackground) T.FillBackground(Canvas);
    // Collapsed, the cells draw the table's border as part of the outer
    // grid lines; a table without cells has no lines to take it.
    if (!Table.Collapsed() || Table.ColCount == 0) T.DrawBorder(Canvas);
  });
}

void DrawTableContent(TTableLayout& Table, TCanvas* Canvas, int32_t ZIndex) {
  TElement& T = Table.TableElement();
  if (T.GetCount() == 0) return;
  T.CheckSelfFlow();
  TFlow& Own = *T.SelfFlow;
  Own.R = T.InnerRect;
  Own.Reset(false);
  // The flow is painted in line order: top captions, the grid, bottom captions.
  const auto DrawCaptions = [&](size_t From, size_t To) {
    for (size_t i = From; i < To; ++i) {
      TElement* C = Table.Captions[i];
      if (C->EndLine >= Own.FirstLinetoPrint) C->Draw(Canvas, &Own, ZIndex);
    }
  };
  const size_t Top = static_cast<size_t>(Table.TopCaptions);
  DrawCaptions(0, Top);
  // Overflow hidden clips what the cells hold to the table's box, captions apart.
  TGPGraphics* G =
      T.GetDocument() && T.GetDocument()->Surface ? T.GetDocument()->Surface->G : nullptr;
  const bool Clip = G && (T.fStyle->OverflowY == eoHidden || T.fStyle->OverflowY == eoScroll);
  TCanvasSaveState Saved;
  if (Clip)
    Saved = G->SetClip(MakeRect(ROffset(TableBox(Table), T.GetSurfaceLeft(), T.GetSurfaceTop())));
  try {
    DrawRows(Table, Canvas, Own, ZIndex);
  } catch (...) {
    if (Clip) G->ResetClip(Saved);
    throw;
  }
  if (Clip) G->ResetClip(Saved);
  DrawCaptions(Top, Table.Captions.size());
}
