// Table layout: row groups, the grid with its spans, the column widths (by one
// of three strategies, in table_widths.cpp), row heights with vertical
// alignment, row-spanning cells and the table's size.
//
// Column geometry: columns are separated by the horizontal spacing. In
// separate-border tables a cell box is its columns' widths plus the gaps
// between them, its own borders inside. Collapsed tables have no spacing; a
// column runs from the middle of one vertical grid line to the middle of the
// next, a row likewise between horizontal lines, and a cell box covers its
// lines whole, so neighbouring cell boxes overlap on the line between them.
// The table's content box runs between the middles of the outer lines.
#include "engine/layout/table_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/dom/anonymous_box.h"
#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"
#include "engine/layout/table_baseline.h"
#include "engine/layout/table_cells.h"
#include "engine/layout/table_parts.h"
#include "graphics/geometry.h"
#include "utils/str_utils.h"

namespace {

// Nested tables. Measuring a table's cells lays out every table inside them,
// and each of those measures its own cells: without care every level doubles
// the work of the levels inside it. So the tables inside a table measure their
// cells at the outermost table's trial width (their widest content, as
// browsers take it), and a table answers a measuring call with the sizes of an
// earlier layout at the same offered width in the same layout pass; a placing
// call reuses the boxes of the last layout when it was at the same width. Each
// nested table is then laid out about twice per pass whatever the depth.
enum TTableCallMode : uint8_t { tmPlace, tmMeasure };

TTableCallMode gMode = tmPlace;
int32_t gTableDepth = 0;  // tables being laid out right now, one inside the other
int32_t gTrialWidth = 0;  // the outermost one's content width

struct TModeScope {
  TTableCallMode Saved;
  explicit TModeScope(TTableCallMode Mode) : Saved(gMode) { gMode = Mode; }
  ~TModeScope() { gMode = Saved; }
};

struct TTableScope {
  int32_t SavedTrial;
  explicit TTableScope(int32_t OwnWidth) : SavedTrial(gTrialWidth) {
    if (gTableDepth == 0) gTrialWidth = OwnWidth;
    ++gTableDepth;
  }
  ~TTableScope() {
    --gTableDepth;
    gTrialWidth = SavedTrial;
  }
};

// What a table's layout depends on besides its offered size: the trial width
// of the tables around it; -1 for an outermost table.
int32_t CurrentTrial() {
  return gTableDepth > 0 ? gTrialWidth : -1;
}

TDisplayStyle DisplayOf(const TElement* E) {
  return E->fStyle ? E->fStyle->fDisplay : dsInline;
}

bool IsRow(TElement* E) {
  return DisplayOf(E) == dsTableRow && AsTableRow(E);
}

// visibility: collapse on a row (or inherited from its group) removes it.
bool RowCollapsed(const TElement& Row) {
  return Row.fStyle && Row.fStyle->Visibility == viCollapse;
}

bool IsBlank(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c <= u' '; });
}

bool IsTextRun(const TElement* E) {
  return E->fTag.empty();
}

// Whether a child that is neither a row nor a group has anything to show.
bool Shows(TElement* E) {
  if (E->fTag == u"!") return false;  // comments
  if (IsTextRun(E)) return !IsBlank(E->Content());
  return DisplayOf(E) != dsNone;
}

bool IsGroupTag(const std::u16string& Tag) {
  return Tag == u"thead" || Tag == u"tbody" || Tag == u"tfoot";
}

// The row group E opens: its display says, or for the group tags their tag
// whatever display a style gave them. dsNone when E is no row group.
TDisplayStyle GroupKind(TElement* E) {
  const TDisplayStyle D = DisplayOf(E);
  if (D == dsTableRowGroup || D == dsTableHeaderGroup || D == dsTableFooterGroup) return D;
  if (!IsGroupTag(E->fTag) || D == dsNone) return dsNone;
  if (E->fTag == u"thead") return dsTableHeaderGroup;
  return E->fTag == u"tfoot" ? dsTableFooterGroup : dsTableRowGroup;
}

bool IsGroup(TElement* E) {
  return GroupKind(E) != dsNone || IsGroupTag(E->fTag);
}

bool IsColumnPart(TElement* E) {
  const TDisplayStyle D = DisplayOf(E);
  return D == dsTableColumn || D == dsTableColumnGroup || E->fTag == u"col" ||
         E->fTag == u"colgroup";
}

bool IsCaption(TElement* E) {
  return DisplayOf(E) == dsTableCaption || (E->fTag == u"caption" && DisplayOf(E) != dsNone);
}

TElement* FirstCell(TElement* Row) {
  for (int32_t i = 0; i < Row->GetCount(); ++i)
    if (IsCell(Row->E(i))) return Row->E(i);
  return nullptr;
}

// The widest piece of a text run that cannot be broken: a word, or a whole
// line where the text does not wrap.
int32_t LongestPiece(TTextElement& T) {
  const TElementStyle* S = T.XStyle();
  if (T.PreparedText().empty() || !T.Font || !S) return 0;
  const bool NoWrap = S->WhiteSpace == wsNowrap || S->WhiteSpace == wsPre;
  const char16_t Break = NoWrap ? u'\n' : u' ';
  const std::u16string& s = T.PreparedText();
  int32_t Widest = 0;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i;
    while (j < s.size() && s[j] != Break && (NoWrap || s[j] != u'\n')) ++j;
    if (j > i) Widest = std::max(Widest, RoundToInt(T.TextWidth(s.substr(i, j - i))));
    i = j + 1;
  }
  return Widest;
}

// The narrowest E's content can be laid out: its widest unbreakable piece, or
// a size that a child fixes (a set width, an image, a nested table).
int32_t MinContent(TElement& E) {
  int32_t Result = 0;
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    TElement* C = E.E(i);
    if (IsTextRun(C)) {
      if (C->fTag.empty() && !C->Content().empty())
        Result = std::max(Result, LongestPiece(static_cast<TTextElement&>(*C)));
      continue;
    }
    const TElementStyle* S = C->fStyle;
    if (!S || S->fDisplay == dsNone || S->fPosition == epAbsolute || S->fPosition == epFixed)
      continue;
    int32_t Need = C->MinWidth;
    if (!AsTable(C)) {
      int32_t Inner = MinContent(*C);
      if (S->fDisplay != dsInline) Inner += C->InnerDeltaX() + C->OuterDeltaX();
      Need = std::max(Need, Inner);
    }
    Result = std::max(Result, Need);
  }
  return Result;
}

int32_t VerticalDeltas(TElement& E) {
  return E.InnerDeltaY() + E.OuterDeltaY();
}

}  // namespace

bool IsCell(TElement* E) {
  return DisplayOf(E) == dsTableCell && AsTableCell(E);
}

bool IsPercent(const TMeasure& M) {
  return M.fMUnit == muPercent;
}

int32_t HorizontalDeltas(TElement& E) {
  return E.InnerDeltaX() + E.OuterDeltaX();
}

TTableLayout* AsTable(TElement* E) {
  if (auto* T = dynamic_cast<TTableLayout*>(E)) return T;
  return OwnedTable(E);
}

// Elements of other kinds are rows and cells while their display says so.
TTableRowLayout* AsTableRow(TElement* E) {
  if (auto* R = dynamic_cast<TTableRowLayout*>(E)) return R;
  return DisplayOf(E) == dsTableRow && !E->fTag.empty() ? &TablePartsOf(*E).Row : nullptr;
}

TTableCellLayout* AsTableCell(TElement* E) {
  if (auto* C = dynamic_cast<TTableCellLayout*>(E)) return C;
  return DisplayOf(E) == dsTableCell && !E->fTag.empty() ? &TablePartsOf(*E).Cell : nullptr;
}

TElement* NewChildBefore(TElement& Parent, TElement* Before, const char16_t* Tag,
                         TDisplayStyle Display) {
  auto* E = static_cast<TElement*>(Parent.AddChild(Parent.GetElementClass(Tag)));
  E->fTag = Tag;
  // The style sheet gives the same display at the next restyle.
  if (E->fStyle) E->WritableStyle()->fDisplay = Display;
  Parent.InsertBefore(Before, E);
  return E;
}

void TTableColumnState::Grow(int32_t Count) {
  Pending.resize(Count, 0);
  Fixed.resize(Count, 0);
  Extra.resize(Count, 0);
  Preferred.resize(Count, 0);
  Minimum.resize(Count, 0);
  Width.resize(Count, 0);
  SetBy.resize(Count, nullptr);
}

bool TTableLayout::Collapsed() {
  TElement& T = TableElement();
  return T.fStyle && T.fStyle->BorderCollapse == bcCollapse;
}

// ---- Row groups ----

namespace {

// The parts of "table" elements and their row groups are the HTML ones; other
// tables get anonymous rows and cells where parts are missing.
bool IsHtmlPart(const TElement& E) {
  return E.fTag == u"table" || E.fTag == u"tr" || IsGroupTag(E.fTag);
}

TElement* NewRowBefore(TElement& Parent, TElement* Before) {
  return IsHtmlPart(Parent) ? NewChildBefore(Parent, Before, u"tr", dsTableRow)
                            : NewAnonymousBox(Parent, Before, dsTableRow);
}

// Content standing in a table or row group outside any row gets an
// anonymous row, one per run of it, cells and other content together (the
// row then gives the other content anonymous cells). Tables of "table"
// elements keep content that is no cell above the grid instead (see Prepare).
void WrapStrayGroupContent(TElement& Parent) {
  if (IsHtmlPart(Parent)) return;
  // A text run shares its parent's style, display included: it is content.
  const auto EndsRun = [](TElement* E) {
    const TDisplayStyle D = DisplayOf(E);
    return !IsTextRun(E) && (D == dsTableRow || (D >= dsTableRowGroup && D <= dsTableCaption));
  };
  for (int32_t i = 0; i < Parent.GetCount(); ++i) {
    TElement* First = Parent.E(i);
    if (!Shows(First) || EndsRun(First)) continue;
    int32_t Last = i;
    for (int32_t j = i + 1; j < Parent.GetCount() && !EndsRun(Parent.E(j)); ++j) Last = j;
    TElement* Row = NewRowBefore(Parent, First);
    for (int32_t k = i; k <= Last; ++k) MoveChildInto(Parent, Parent.E(i + 1), *Row);
  }
}

// Cells sitting directly in a table or row group get a row, as browsers give
// them: each run of such cells becomes one new row.
void WrapLooseCells(TElement& Parent) {
  for (int32_t i = 0; i < Parent.GetCount(); ++i) {
    if (!IsCell(Parent.E(i))) continue;
    int32_t Last = i;
    for (int32_t j = i + 1; j < Parent.GetCount(); ++j) {
      TElement* C = Parent.E(j);
      if (IsCell(C))
        Last = j;
      else if (!(IsTextRun(C) && IsBlank(C->Content())))
        break;
    }
    TElement* Row = NewRowBefore(Parent, Parent.E(i));
    // The row stands at i now, the run after it at i + 1 .. Last + 1; blanks
    // between the cells stay where they are.
    for (int32_t j = i + 1, End = Last + 1; j <= End; ++j) {
      TElement* C = Parent.E(j);
      if (!IsCell(C)) continue;
      MoveChildInto(Parent, C, *Row);
      --j;
      --End;
    }
  }
}

// Content standing in a row outside its cells (markup past the parser's depth
// limit ends up there) gets a cell of its own, so it is laid out and shown.
void WrapStrayRowContent(TElement& Row) {
  for (int32_t i = 0; i < Row.GetCount(); ++i) {
    TElement* First = Row.E(i);
    if (IsCell(First) || !Shows(First)) continue;
    int32_t Last = i;
    for (int32_t j = i + 1; j < Row.GetCount() && !IsCell(Row.E(j)); ++j)
      if (Shows(Row.E(j))) Last = j;
    TElement* Cell = IsHtmlPart(Row) ? NewChildBefore(Row, First, u"td", dsTableCell)
                                     : NewAnonymousBox(Row, First, dsTableCell);
    for (int32_t k = i; k <= Last; ++k) MoveChildInto(Row, Row.E(i + 1), *Cell);
  }
}

}  // namespace

void TTableLayout::Prepare() {
  TElement& T = TableElement();
  Header.clear();
  Body.clear();
  Footer.clear();
  Captions.clear();
  std::vector<TElement*> Below;  // captions with caption-side: bottom
  WrapStrayGroupContent(T);
  WrapLooseCells(T);
  for (int32_t i = 0; i < T.GetCount(); ++i) {
    TElement* C = T.E(i);
    if (IsRow(C)) {
      TElement* First = FirstCell(C);
      (First && First->fTag == u"th" ? Header : Body).push_back(C);
    } else if (IsGroup(C)) {
      const TDisplayStyle Kind = GroupKind(C);
      if (Kind == dsNone) continue;
      WrapStrayGroupContent(*C);
      WrapLooseCells(*C);
      std::vector<TElement*>& Group =
          Kind == dsTableHeaderGroup ? Header : (Kind == dsTableFooterGroup ? Footer : Body);
      for (int32_t j = 0; j < C->GetCount(); ++j) {
        TElement* R = C->E(j);
        if (IsRow(R))
          Group.push_back(R);
        else if (Shows(R))
          Captions.push_back(R);
      }
    } else if (IsColumnPart(C)) {
      continue;  // columns give widths only (TakeColumnWidths)
    } else if (Shows(C)) {
      // A caption is laid out as a block in the table's own flow.
      const bool Caption = IsCaption(C);
      if (Caption && C->fStyle->fDisplay != dsBlock) C->WritableStyle()->fDisplay = dsBlock;
      (Caption && C->fStyle->CaptionSide == cpBottom ? Below : Captions).push_back(C);
    }
  }
  TopCaptions = static_cast<int32_t>(Captions.size());
  Captions.insert(Captions.end(), Below.begin(), Below.end());
  fRows.clear();
  fGroupEnd.clear();
  for (std::vector<TElement*>* Group : {&Header, &Body, &Footer})
    for (TElement* R : *Group) WrapStrayRowContent(*R);
  // A row group is a run of rows with the same parent (a thead, tbody or
  // tfoot, or the table itself for rows standing directly in it).
  for (std::vector<TElement*>* Group : {&Header, &Body, &Footer}) {
    const size_t Begin = fRows.size();
    for (TElement* R : *Group) {
      TTableRowLayout* RL = AsTableRow(R);
      RL->Row = static_cast<int32_t>(fRows.size());
      RL->Table = this;
      fRows.push_back(R);
      fGroupEnd.push_back(0);
    }
    int32_t End = static_cast<int32_t>(fRows.size());
    for (size_t i = fRows.size(); i-- > Begin;) {
      fGroupEnd[i] = End;
      if (i > Begin && fRows[i - 1]->GetParentElement() != fRows[i]->GetParentElement())
        End = static_cast<int32_t>(i);
    }
  }
}

// ---- Spacing and content outside the grid ----

void TTableLayout::ResolveSpacing() {
  TElementStyle& S = *TableElement().fStyle;
  if (Collapsed()) {
    HCellSpacing = VCellSpacing = 0;
    return;
  }
  if (SpacingGiven) {
    HCellSpacing = VCellSpacing = std::max(0, GivenSpacing);
    return;
  }
  HCellSpacing = std::max(0, S.BorderSpacingX.GetPixels());
  VCellSpacing = std::max(0, S.BorderSpacingY.GetPixels());
}

bool TTableLayout::HasBottomCaptions() {
  return TopCaptions < static_cast<int32_t>(Captions.size());
}

// Captions stand above the grid, those with caption-side: bottom below it;
// the grid is one line of GridHeight between them.
void TTableLayout::LayoutCaptions(int32_t Width, int32_t GridHeight) {
  TElement& T = TableElement();
  T.CheckSelfFlow();
  TFlow& F = *T.SelfFlow;
  F.R = T.InnerRect;
  F.R.Right = F.R.Left + Width;
  F.Reset(true);
  GridTop = 0;
  fGridLine = 0;
  CaptionMinWidth = 0;
  if (Captions.empty()) return;
  // A caption block takes its width from the table's inner width.
  const int32_t Offered = T.InnerWidth;
  T.InnerWidth = Width;
  const auto Place = [&](bool Bottom) {
    for (int32_t i = Bottom ? TopCaptions : 0,
                 End = Bottom ? static_cast<int32_t>(Captions.size()) : TopCaptions;
         i < End; ++i) {
      TElement* C = Captions[i];
      C->Calc(&F);
      CaptionMinWidth =
          std::max(CaptionMinWidth, HorizontalDeltas(*C) + std::max(C->MinWidth, MinContent(*C)));
    }
    F.NextLine(true, true, &T);
  };
  Place(false);
  GridTop = F.Y;
  fGridLine = F.Line;
  if (HasBottomCaptions()) {
    F.GetLine(F.Line)->Height = GridHeight;
    F.NextLine(true, true, &T);
    Place(true);
  }
  T.InnerWidth = Offered;
  T.ContentWidth = std::max(T.ContentWidth, F.ContentWidth);
}

// Browsers wrap a caption to the width of its table's grid (or its own
// minimum when that is wider) rather than widen the table to the caption's
// longest line; the first caption layout at the offered width gave the minimum.
void TTableLayout::FitCaptions() {
  if (Captions.empty() || ColCount == 0) return;
  TElement& T = TableElement();
  const int32_t Width = std::max(fContentWidth, CaptionMinWidth);
  if (Width == T.InnerRect.Width()) return;
  T.ContentWidth = 0;
  LayoutCaptions(Width, 0);
}

// Bottom captions go below the grid once its height is known: the captions
// are laid out again around it at the width they last had.
void TTableLayout::PlaceBottomCaptions() {
  if (!HasBottomCaptions()) return;
  TElement& T = TableElement();
  const int32_t ContentWidth = T.ContentWidth;
  LayoutCaptions(T.SelfFlow->RWidth(), GridBottom - GridTop);
  T.ContentWidth = std::max(T.ContentWidth, ContentWidth);
  T.ContentHeight = T.SelfFlow->Y;
}

// A caption that cannot wrap to the grid's width widens the table, and the
// columns share the extra width evenly (the last takes what is left over).
void TTableLayout::WidenToCaptions() {
  const int32_t Extra = CaptionMinWidth - fContentWidth;
  if (Extra <= 0 || ColCount == 0) return;
  for (int32_t c = 0; c < ColCount; ++c)
    fColumns.Width[c] += Extra / ColCount + (c == ColCount - 1 ? Extra % ColCount : 0);
  fContentWidth = CaptionMinWidth;
}

// ---- The grid ----

int32_t TTableLayout::NextCol(int32_t c) {
  ++c;
  while (c < ColCount && fColumns.Pending[c] != 0) {
    --fColumns.Pending[c];
    ++c;
  }
  // Past the last possible column the cells share it, so nothing is lost.
  if (c >= MaxTableCols) c = MaxTableCols - 1;
  if (c >= ColCount) {
    ColCount = c + 1;
    fColumns.Grow(ColCount);
    Cols.resize(ColCount);
  }
  return c;
}

TElementStyle* TTableLayout::CellDefaultsStyle(TElement& Cell) {
  TElementStyle* From = Cell.fStyle;
  // The styles of cells not written yet were there before the grid was
  // built, so From cannot stand at the place of a style freed meanwhile.
  for (const TDefaultsWritten& D : fDefaultsWritten)
    if (D.From == From && D.To->Element() && D.To->Element()->Container == Cell.Container) {
      // Held under more than one row: cousins (TElement::ReleaseStyle).
      if (D.Row != Cell.GetParentElement()) D.To->CousinShared = true;
      Cell.ShareStyle(D.To);
      return nullptr;
    }
  const bool Shared = From->Holders > 1;
  TElementStyle* To = Cell.WritableStyle();
  if (Shared && To->Shareable()) fDefaultsWritten.push_back({From, To, Cell.GetParentElement()});
  return To;
}

void TTableLayout::TakeCellDefaults(TElement& Cell, int32_t c) {
  TElement& T = TableElement();
  const bool Border = CellBorderWidth > 0 && !Cell.fStyle->BorderPresent();
  bool Pad = false;
  if (CellPadding > 0)
    for (const TMeasure& P : Cell.fStyle->Padding) Pad = Pad || P.fValue == 0;
  if (Border || Pad)
    if (TElementStyle* W = CellDefaultsStyle(Cell)) {
      if (Border) W->SetSolidBorder(CellBorderWidth, T.fStyle->Border[0].Color);
      if (Pad)
        for (TMeasure& P : W->Padding)
          if (P.fValue == 0) P.SetPixels(CellPadding);
    }
  const TElementStyle& S = *Cell.fStyle;
  // The first cell of a column that gives a width sets it; a width the user
  // dragged always does. In standards mode a cell spanning columns sets none:
  // its width is shared over them as its content's would be.
  THtDocument* Doc = T.GetDocument();
  const bool Spans = Doc && Doc->Standards() && AsTableCell(&Cell)->GridColSpan > 1;
  if (Cell.Rare().FUserWidth != 0) {
    fColumns.Fixed[c] = 1;
    Cols[c] = TMeasure{};
    Cols[c].SetPixels(Cell.Rare().FUserWidth);
    fColumns.Extra[c] = Cell.InnerDeltaX();
    fColumns.SetBy[c] = nullptr;
  } else if (!fColumns.Fixed[c] && !S.Width.GetAuto() && !Spans) {
    fColumns.Fixed[c] = 1;
    Cols[c] = S.Width;
    fColumns.Extra[c] = IsPercent(S.Width) ? 0 : HorizontalDeltas(Cell);
    fColumns.SetBy[c] = &Cell;
  }
}

void TTableLayout::ProcessRow(int32_t RowIndex) {
  TElement& Row = *fRows[RowIndex];
  Row.FindContainer();
  const int32_t RowsLeft = fGroupEnd[RowIndex] - RowIndex;
  int32_t c = -1;
  for (int32_t i = 0; i < Row.GetCount(); ++i) {
    TElement* Cell = Row.E(i);
    if (!IsCell(Cell)) continue;
    TTableCellLayout& CL = *AsTableCell(Cell);
    Cell->FindContainer();
    c = NextCol(c);
    CL.fCol = c;
    CL.Row = 0;
    CL.GridColSpan = std::clamp(CL.ColSpan, 1, std::min(MaxColSpan, MaxTableCols - c));
    CL.GridRowSpan = CL.RowSpan <= 0 ? RowsLeft : std::min(CL.RowSpan, RowsLeft);
    TakeCellDefaults(*Cell, c);
    const int32_t Last = c + CL.GridColSpan - 1;
    if (Last >= ColCount) {
      ColCount = Last + 1;
      fColumns.Grow(ColCount);
      Cols.resize(ColCount);
    }
    for (int32_t k = c; k <= Last; ++k) fColumns.Pending[k] = CL.GridRowSpan - 1;
    c = Last;
  }
  // Every row uses up one row of every running span.
  for (int32_t k = c + 1; k < ColCount; ++k)
    if (fColumns.Pending[k] > 0) --fColumns.Pending[k];
}

void TTableLayout::BuildGrid() {
  fDefaultsWritten.clear();
  ColCount = 0;
  BorderWidth = BorderHeight = 0;
  Cols.clear();
  fColumns.Grow(0);
  for (int32_t r = 0; r < static_cast<int32_t>(fRows.size()); ++r) {
    // Row spans stay inside their group.
    if (r == 0 || fGroupEnd[r] != fGroupEnd[r - 1])
      std::fill(fColumns.Pending.begin(), fColumns.Pending.end(), 0);
    ProcessRow(r);
  }
  ResolveCollapsedSides();
  TakeColumnWidths();
}

namespace {

bool IsColumn(TElement* E) {
  return E->fStyle && E->fStyle->fDisplay != dsNone &&
         (E->fTag == u"col" || E->fStyle->fDisplay == dsTableColumn);
}

bool IsColumnGroup(TElement* E) {
  return E->fStyle && E->fStyle->fDisplay != dsNone &&
         (E->fTag == u"colgroup" || E->fStyle->fDisplay == dsTableColumnGroup);
}

bool HoldsColumns(TElement& G) {
  for (int32_t j = 0; j < G.GetCount(); ++j)
    if (IsColumn(G.E(j))) return true;
  return false;
}

int32_t ColumnSpan(TElement& E) {
  return std::clamp(StrToIntDef(E.GetAttr(u"span"), 1), 1, MaxColSpan);
}

}  // namespace

void TTableLayout::VisitColumns(const TColumnVisitor& F) {
  TElement& T = TableElement();
  int32_t c = 0;
  for (int32_t i = 0; i < T.GetCount() && c < ColCount; ++i) {
    TElement* G = T.E(i);
    if (IsColumn(G)) {
      const int32_t Span = std::min(ColumnSpan(*G), ColCount - c);
      F(*G, nullptr, c, Span);
      c += Span;
    } else if (IsColumnGroup(G)) {
      // A group spans its columns, or its own span when it holds none.
      const bool HasCols = HoldsColumns(*G);
      int32_t GroupSpan = HasCols ? 0 : ColumnSpan(*G);
      for (int32_t j = 0; j < G->GetCount() && HasCols; ++j)
        if (IsColumn(G->E(j))) GroupSpan += ColumnSpan(*G->E(j));
      GroupSpan = std::min(GroupSpan, ColCount - c);
      F(*G, nullptr, c, GroupSpan);
      for (int32_t j = 0; j < G->GetCount() && HasCols && c < ColCount; ++j) {
        TElement* Col = G->E(j);
        if (!IsColumn(Col)) continue;
        const int32_t Span = std::min(ColumnSpan(*Col), ColCount - c);
        F(*Col, G, c, Span);
        c += Span;
      }
      if (!HasCols) c += GroupSpan;
    }
  }
}

void TTableLayout::TakeColumnWidths() {
  TMeasure Auto;
  Auto.SetAuto(true);
  fColumnGiven.assign(ColCount, Auto);
  VisitColumns([&](TElement& E, TElement* Group, int32_t First, int32_t Span) {
    // A group with columns leaves the widths to them; a column without a
    // width of its own takes its group's.
    if (IsColumnGroup(&E) && HoldsColumns(E)) return;
    const TMeasure& W = Group && E.fStyle->Width.GetAuto() ? Group->fStyle->Width : E.fStyle->Width;
    for (int32_t c = First; c < First + Span; ++c) {
      fColumnGiven[c] = W;
      if (W.GetAuto() || fColumns.Fixed[c]) continue;
      fColumns.Fixed[c] = 1;
      Cols[c] = W;
      fColumns.Extra[c] = 0;
    }
  });
}

// ---- Column positions ----

int32_t TTableLayout::ColPos(int32_t Col) {
  const int32_t Gap = HCellSpacing;
  // Collapsed: the cell box starts at the left edge of its grid line (the
  // content box at the middle of the first line).
  int32_t x = HCellSpacing - LineLeft(Col);
  for (int32_t i = 0; i < Col && i < ColCount; ++i) x += fColumns.Width[i] + Gap;
  TElement& T = TableElement();
  if (T.fStyle && T.fStyle->Direction == cdRTL && Col < ColCount)
    return fContentWidth - x - ColWidth(Col, 1);
  return x;
}

int32_t TTableLayout::ColWidth(int32_t Col, int32_t Span) {
  const int32_t Gap = HCellSpacing;
  // Collapsed: from the left edge of the first line to the right edge of the last.
  int32_t w = LineLeft(Col) + LineRight(std::min(Col + Span, ColCount));
  for (int32_t i = Col; i < Col + Span && i < ColCount; ++i) w += fColumns.Width[i];
  return w + (Span - 1) * Gap;
}

int32_t TTableLayout::ColumnsLeft(int32_t Col) {
  return ColPos(Col) + LineLeft(Col);
}

int32_t TTableLayout::ColumnsWidth(int32_t Col, int32_t Span) {
  return ColWidth(Col, Span) - LineLeft(Col) - LineRight(std::min(Col + Span, ColCount));
}

int32_t TTableLayout::CellLeft(TElement& Cell) {
  TTableCellLayout& CL = *AsTableCell(&Cell);
  const int32_t Gap = HCellSpacing;
  int32_t x = HCellSpacing - LineLeft(CL.fCol);
  for (int32_t i = 0; i < CL.fCol; ++i) x += fColumns.Width[i] + Gap;
  TElement& T = TableElement();
  // Right to left: column 0 at the right, the box mirrored in the content width.
  if (T.fStyle && T.fStyle->Direction == cdRTL)
    return fContentWidth - x - ColWidth(CL.fCol, CL.GridColSpan);
  return x;
}

// Everything of the content width that is not column width: the spacings.
int32_t TTableLayout::ColumnSpace(int32_t InnerWidth) {
  const int32_t Around = HCellSpacing + ColCount * HCellSpacing;
  return std::max(0, InnerWidth - Around);
}

int32_t TTableLayout::FixedPixels(int32_t c, int32_t Base) {
  TMeasure& M = Cols[c];
  if (IsPercent(M)) return RoundToInt(M.fValue * Base / 100.0);
  return M.GetPixels() + fColumns.Extra[c];
}

// ---- Measuring cell contents ----

void TTableLayout::MeasureCells() {
  TModeScope Measuring(tmMeasure);
  for (TElement* Row : fRows) {
    Row->OuterRect = TRect{0, 0, gTrialWidth, 0};
    Row->CalcRects();
    for (int32_t i = 0; i < Row->GetCount(); ++i) {
      TElement* Cell = Row->E(i);
      if (!IsCell(Cell)) continue;
      TTableCellLayout& CL = *AsTableCell(Cell);
      const TMeasure& Width = Cell->fStyle->Width;
      int32_t w = Row->InnerRect.Width();
      if (!Width.GetAuto() && !IsPercent(Width))
        w = Cell->fStyle->Width.GetPixels() + HorizontalDeltas(*Cell);
      Cell->OuterRect = TRect{0, 0, w, 0};
      Cell->CalcRects();
      Cell->MinWidth = 0;
      Cell->CalcInnerElements();
      const int32_t c = CL.fCol;
      const int32_t Min = CellDeltaX(*Cell) + std::max(Cell->MinWidth, MinContent(*Cell));
      if (CL.GridColSpan != 1) continue;
      fColumns.Preferred[c] =
          std::max(fColumns.Preferred[c], CellDeltaX(*Cell) + Cell->ContentWidth);
      fColumns.Minimum[c] = std::max(fColumns.Minimum[c], Min);
    }
  }
}

// ---- Rows ----

// Rows standing directly in an HTML table are in the row group browsers
// supply, whose alignment is middle: the baseline such a cell has is the
// initial one handed down by the table.
bool AlignsOnBaseline(TElement& Cell, TElement& Row) {
  if (Cell.fStyle->VAlign != vaBaseLine) return false;
  TElement* P = Row.GetParentElement();
  return !(P && P->fTag == u"table" && P->fStyle && P->fStyle->VAlign == vaBaseLine);
}

namespace {

// From the top of a laid-out cell's box to its baseline: its first line's, or
// the bottom of its content box when it has no line.
int32_t CellBaseline(TElement& Cell) {
  const int32_t Top = Cell.InnerRect.Top - Cell.OuterRect.Top;
  const int32_t b = FirstBaseline(Cell);
  return Top + (b >= 0 ? b : Cell.ContentHeight);
}

}  // namespace

// The cells of Row aligned on the baseline move their content down to the
// lowest of their baselines. Returns the height the row needs for them.
int32_t TTableLayout::AlignBaselines(TElement& Row) {
  int32_t Line = -1, Lowest = INT32_MAX;
  for (int32_t i = 0; i < Row.GetCount(); ++i) {
    TElement* Cell = Row.E(i);
    if (IsCell(Cell) && AsTableCell(Cell)->GridRowSpan == 1 && AlignsOnBaseline(*Cell, Row)) {
      Line = std::max(Line, CellBaseline(*Cell));
      Lowest = std::min(Lowest, CellBaseline(*Cell));
    }
  }
  // Cells whose baselines already agree keep the centring they had (the
  // design's, and their text then stays clear of the cell's top edge, which
  // glyphs drawn on the first line can overreach by a pixel).
  if (Line == Lowest) Line = -1;
  int32_t h = 0;
  for (int32_t i = 0; i < Row.GetCount() && Line >= 0; ++i) {
    TElement* Cell = Row.E(i);
    if (!IsCell(Cell) || AsTableCell(Cell)->GridRowSpan != 1 || !AlignsOnBaseline(*Cell, Row))
      continue;
    const int32_t Shift = Line - CellBaseline(*Cell);
    AsTableCell(Cell)->BaselineShift = Shift;
    Cell->CalcHeight += Shift;
    h = std::max(h, Cell->CalcHeight);
  }
  return h;
}

void TTableLayout::LayoutRows() {
  TModeScope Placing(tmPlace);
  const int32_t n = static_cast<int32_t>(fRows.size());
  fRowHeights.assign(n, 0);
  for (int32_t r = 0; r < n; ++r) {
    TElement& Row = *fRows[r];
    Row.OuterRect = TRect{0, 0, fContentWidth, 0};
    Row.CalcRects();
    Row.CheckSelfFlow();
    Row.SelfFlow->R = Row.InnerRect;
    Row.SelfFlow->Reset(true);
    // Cell boxes need h; collapsed, they cover their grid lines whole, of
    // which the row holds the halves on its side of their middles.
    int32_t h = 0;
    const int32_t Top = -LineAbove(r);
    for (int32_t i = 0; i < Row.GetCount(); ++i) {
      TElement* Cell = Row.E(i);
      if (!IsCell(Cell)) continue;
      TTableCellLayout& CL = *AsTableCell(Cell);
      const int32_t Left = CellLeft(*Cell);
      Cell->CalcWidth = ColWidth(CL.fCol, CL.GridColSpan);
      Cell->OuterRect = TRect{Left, Top, Left + Cell->CalcWidth, Top};
      Cell->CalcRects();
      Cell->MinWidth = 0;
      Cell->CalcInnerElements();
      int32_t Need = VerticalDeltas(*Cell) + Cell->ContentHeight;
      if (!Cell->fStyle->Height.GetAuto())
        Need = std::max(Need, Cell->fStyle->Height.GetPixels() + VerticalDeltas(*Cell));
      Cell->CalcHeight = Need;
      CL.BaselineShift = -1;
      if (CL.GridRowSpan == 1) h = std::max(h, Need);
    }
    h = std::max(h, AlignBaselines(Row));
    if (h > 0) h = std::max(0, h - LineAbove(r) - LineBelow(r + 1));
    if (Row.fStyle && !Row.fStyle->Height.GetAuto())
      h = std::max(h, Row.fStyle->Height.GetPixels() + VerticalDeltas(Row));
    // A collapsed row is taken out of the grid: its cells still gave their
    // columns their widths, but it has no height.
    fRowHeights[r] = RowCollapsed(Row) ? 0 : h;
  }
  // A row-spanning cell taller than the rows it covers lengthens the last of
  // them, unless that one is collapsed.
  for (int32_t r = 0; r < n; ++r) {
    TElement& Row = *fRows[r];
    for (int32_t i = 0; i < Row.GetCount(); ++i) {
      TElement* Cell = Row.E(i);
      if (!IsCell(Cell) || AsTableCell(Cell)->GridRowSpan < 2) continue;
      const int32_t Last = r + AsTableCell(Cell)->GridRowSpan - 1;
      if (Last >= n || RowCollapsed(*fRows[Last])) continue;
      int32_t Have = (Last - r) * VCellSpacing + LineAbove(r) + LineBelow(Last + 1);
      for (int32_t k = r; k <= Last; ++k) Have += fRowHeights[k];
      if (Cell->CalcHeight > Have) fRowHeights[Last] += Cell->CalcHeight - Have;
    }
  }
}

namespace {

// The cell box takes its final height; its content moves down by the
// vertical alignment.
void FinishCell(TElement& Cell, int32_t Height) {
  Cell.OuterRect.Bottom = Cell.OuterRect.Top + Height;
  Cell.CalcHeight = Height;
  Cell.CalcRects();
  const int32_t Free = std::max(0, Cell.InnerRect.Height() - Cell.ContentHeight);
  const int32_t Shift = AsTableCell(&Cell)->BaselineShift;
  int32_t VDelta = 0;
  switch (Cell.fStyle->VAlign) {
    case vaBaseLine:
      if (Shift >= 0) {
        VDelta = Shift;
        break;
      }
      [[fallthrough]];
    case vaMiddle:
      VDelta = Free / 2;
      break;
    case vaBottom:
      VDelta = Free;
      break;
    default:
      break;
  }
  if (VDelta != 0 || Cell.ExistingRare()) Cell.WritableRare().VDelta = VDelta;
  if (Cell.SelfFlow) Cell.SelfFlow->R = Cell.InnerRect;
}

}  // namespace

void TTableLayout::PlaceRows() {
  TElement& T = TableElement();
  const int32_t n = static_cast<int32_t>(fRows.size());
  const int32_t GridLine = fGridLine;
  int32_t y = GridTop + VCellSpacing;
  std::vector<int32_t>& Tops = fRowTops;
  Tops.assign(n, 0);
  for (int32_t r = 0; r < n; ++r) {
    TElement& Row = *fRows[r];
    const int32_t h = fRowHeights[r];
    Row.OuterRect = TRect{0, y, fContentWidth, y + h};
    Row.CalcWidth = fContentWidth;
    Row.CalcHeight = h;
    Row.CalcRects();
    Row.SelfFlow->R = Row.InnerRect;
    Row.StartLine = Row.EndLine = GridLine;
    AsTableRow(&Row)->SpanHeight = h;
    Tops[r] = y;
    if (RowCollapsed(Row)) continue;  // no spacing either: the next row takes its place
    y += h + VCellSpacing;
  }
  for (int32_t r = 0; r < n; ++r) {
    TElement& Row = *fRows[r];
    for (int32_t i = 0; i < Row.GetCount(); ++i) {
      TElement* Cell = Row.E(i);
      if (!IsCell(Cell)) continue;
      const int32_t Last = r + AsTableCell(Cell)->GridRowSpan - 1;
      const int32_t Height =
          Tops[Last] + fRowHeights[Last] - Tops[r] + LineAbove(r) + LineBelow(Last + 1);
      FinishCell(*Cell, Height);
      TTableRowLayout& RL = *AsTableRow(&Row);
      RL.SpanHeight = std::max(RL.SpanHeight, Height);
    }
  }
  T.ContentHeight = GridBottom = y;
  // The grid is one line of the table's own flow, below the captions.
  TLineInfo& L = *T.SelfFlow->GetLine(GridLine);
  L.Height = std::max(L.Height, y - GridTop);
}

// ---- The table's size ----

namespace {

// An HTML "table" sizes its border box with width and height, as browsers'
// style sheets give it box-sizing: border-box; other tables their content box.
bool SizesBorderBox(TElement& T) {
  return T.fTag == u"table";
}

// Paddings and borders across and down.
int32_t BoxDeltaX(TElement& T) {
  return T.InnerDeltaX() + T.fStyle->Border[1].W() + T.fStyle->Border[3].W();
}
int32_t BoxDeltaY(TElement& T) {
  return T.InnerDeltaY() + T.fStyle->Border[0].W() + T.fStyle->Border[2].W();
}

// Border plus padding on each side.
TRect BoxInset(TElement& T) {
  TElementStyle& S = *T.fStyle;
  int32_t e[4];
  for (int k = 0; k < 4; ++k) e[k] = S.Border[k].W() + S.Padding[k].GetPixels();
  return TRect{e[3], e[0], e[1], e[2]};
}

bool WidthGiven(TElement& T) {
  return T.Rare().FUserWidth == 0 && T.fStyle && !T.fStyle->Width.GetAuto();
}

}  // namespace

void TTableLayout::SizeTable() {
  TElement& T = TableElement();
  T.ContentWidth = std::max(T.ContentWidth, fContentWidth);
  // A set width or height is the least the table is (its rows do not grow).
  if (WidthGiven(T)) T.ContentWidth = std::max(T.ContentWidth, T.InnerWidth);
  if (!T.fStyle->Height.GetAuto()) {
    const int32_t h = T.fStyle->Height.GetPixels() - (SizesBorderBox(T) ? BoxDeltaY(T) : 0);
    T.ContentHeight = std::max(T.ContentHeight, h);
  }
  T.CalcWidth = T.ContentWidth + HorizontalDeltas(T);
  T.CalcHeight = T.ContentHeight + VerticalDeltas(T);
  int32_t Min = HCellSpacing + ColCount * HCellSpacing;
  for (int32_t c = 0; c < ColCount; ++c)
    Min += fColumns.Fixed[c] && !IsPercent(Cols[c]) ? fColumns.Width[c] : fColumns.Minimum[c];
  T.MinWidth = std::max(T.MinWidth, std::max(Min, CaptionMinWidth) + HorizontalDeltas(T));
  T.OuterRect.Right = T.OuterRect.Left + T.CalcWidth;
  T.OuterRect.Bottom = T.OuterRect.Top + T.CalcHeight;
  T.CalcRects();
}

// Row groups report the area of their rows (they are not painted themselves).
void TTableLayout::SizeGroups() {
  TElement& T = TableElement();
  for (int32_t i = 0; i < T.GetCount(); ++i)
    if (IsGroup(T.E(i))) T.E(i)->OuterRect = TRect{};
  for (TElement* Row : fRows) {
    TElement* G = Row->GetParentElement();
    if (!G || G == &T) continue;
    TRect& R = G->OuterRect;
    R = R.IsEmpty()
            ? Row->OuterRect
            : TRect{std::min(R.Left, Row->OuterRect.Left), std::min(R.Top, Row->OuterRect.Top),
                    std::max(R.Right, Row->OuterRect.Right),
                    std::max(R.Bottom, Row->OuterRect.Bottom)};
  }
  for (int32_t i = 0; i < T.GetCount(); ++i)
    if (IsGroup(T.E(i))) {
      TElement& G = *T.E(i);
      G.BorderRect = G.InnerRect = G.OuterRect;
    }
}

// ---- One layout ----

bool TTableLayout::RestoreFromMemo(int32_t Trial) {
  TElement& T = TableElement();
  THtDocument* Doc = T.GetDocument();
  if (!Doc) return false;
  const auto Matches = [&](const TTableLayoutMemo& M) {
    return M.Stamp == Doc->LayoutStamp && M.OfferedWidth == T.InnerRect.Width() &&
           M.OfferedHeight == T.InnerRect.Height() && M.Trial == Trial;
  };
  const TTableLayoutMemo* M = nullptr;
  if (Matches(fBoxMemo))
    M = &fBoxMemo;
  else if (gMode == tmMeasure && Matches(fSizeMemo))
    M = &fSizeMemo;
  if (!M) return false;
  T.ContentWidth = M->ContentWidth;
  T.ContentHeight = M->ContentHeight;
  T.MinWidth = std::max(T.MinWidth, M->MinWidth);
  T.CalcWidth = M->CalcWidth;
  T.CalcHeight = M->CalcHeight;
  T.OuterRect.Right = T.OuterRect.Left + T.CalcWidth;
  T.OuterRect.Bottom = T.OuterRect.Top + T.CalcHeight;
  T.CalcRects();
  return true;
}

void TTableLayout::StoreMemo(int32_t OfferedWidth, int32_t OfferedHeight, int32_t Trial) {
  TElement& T = TableElement();
  THtDocument* Doc = T.GetDocument();
  TTableLayoutMemo Memo;
  Memo.Stamp = Doc ? Doc->LayoutStamp : 0u;
  Memo.OfferedWidth = OfferedWidth;
  Memo.OfferedHeight = OfferedHeight;
  Memo.Trial = Trial;
  Memo.ContentWidth = T.ContentWidth;
  Memo.ContentHeight = T.ContentHeight;
  Memo.MinWidth = T.MinWidth;
  Memo.CalcWidth = T.CalcWidth;
  Memo.CalcHeight = T.CalcHeight;
  fBoxMemo = Memo;
  if (gMode == tmMeasure) fSizeMemo = Memo;
}

void TTableLayout::CalcTable() {
  TElement& T = TableElement();
  // Block layout made the content box as wide as the width given.
  if (WidthGiven(T) && SizesBorderBox(T))
    T.InnerRect.Right = std::max(T.InnerRect.Left, T.InnerRect.Right - BoxDeltaX(T));
  const int32_t OfferedWidth = T.InnerRect.Width(), OfferedHeight = T.InnerRect.Height();
  T.InnerWidth = OfferedWidth;
  T.InnerHeight = OfferedHeight;
  const int32_t Trial = CurrentTrial();
  if (RestoreFromMemo(Trial)) return;
  TTableScope Nesting(OfferedWidth);
  T.ContentWidth = T.ContentHeight = 0;
  FirstRow = 0;
  Prepare();
  ResolveSpacing();
  LayoutCaptions(OfferedWidth, 0);
  const TRect Inset = BoxInset(T);
  BuildGrid();
  // Collapsed borders gave the table other borders and no padding: the
  // content box moves in or out by the difference.
  if (const TRect Now = BoxInset(T); Now != Inset) {
    T.InnerRect =
        TRect{T.InnerRect.Left - Inset.Left + Now.Left, T.InnerRect.Top - Inset.Top + Now.Top,
              T.InnerRect.Right + Inset.Right - Now.Right,
              T.InnerRect.Bottom + Inset.Bottom - Now.Bottom};
    T.InnerWidth = T.InnerRect.Width();
    T.InnerHeight = T.InnerRect.Height();
  }
  fContentWidth = 0;
  if (ColCount > 0) {
    ChooseWidths();
    // The grid's width: the columns with their gaps (in collapsed tables
    // from the middle of the first line to the middle of the last).
    fContentWidth = HCellSpacing + ColCount * HCellSpacing;
    for (int32_t c = 0; c < ColCount; ++c) fContentWidth += fColumns.Width[c];
    WidenToCaptions();
  }
  FitCaptions();
  if (!fRows.empty()) {
    LayoutRows();
    PlaceRows();
  } else {
    T.ContentHeight = GridBottom = GridTop;
  }
  PlaceBottomCaptions();
  SizeTable();
  SizeGroups();

  StoreMemo(OfferedWidth, OfferedHeight, Trial);
}

// ---- Pagination ----

void TTableLayout::UpdateRowspans(TElement* Row) {
  if (!Row || LastPageRow < 0 || LastPageRow >= static_cast<int32_t>(Body.size())) return;
  const int32_t B = Body[LastPageRow]->InnerRect.Bottom - Row->InnerRect.Top;
  for (int32_t i = 0; i < Row->GetCount(); ++i) {
    TElement* Cell = Row->E(i);
    if (!IsCell(Cell) || Cell->OuterRect.Bottom <= B) continue;
    CutCells.push_back({Cell, Cell->OuterRect.Top, Cell->OuterRect.Bottom, 0});
    Cell->OuterRect.Bottom = B;
    Cell->CalcRects();
    Cell->CalcInnerElements();
    Cell->CalcHeight = Cell->OuterRect.Height();
    Cell->CheckSelfFlow();
    Cell->SelfFlow->PrintLimit = Cell->InnerRect.Height();
  }
}
