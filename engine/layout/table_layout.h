// Table layout: the grid of rows and cells, the column widths and the row
// heights. The table, row and cell element classes (elements/table_element.h)
// take their layout fields and operations from the three classes here, so the
// layout stage can work on them without knowing the element kinds.
//
// Coordinates: a row box is in the table's content coordinates, a cell box in
// its row's content coordinates, and a cell's content is shifted down by the
// cell's VDelta (vertical alignment), which GetRealTop adds for its children.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/style/element_style.h"
#include "engine/style/measure.h"

class TElement;
class TTableLayout;

// A grid of more columns than this cannot be built: further cells share the
// last column rather than stop the layout of the document.
constexpr int32_t MaxTableCols = 1024;
// Spans as browsers clamp them.
constexpr int32_t MaxColSpan = 1000;
constexpr int32_t MaxRowSpan = 65534;

// Collapsed borders: layout writes the grid lines a cell's four sides lie
// on into its style (each cell draws the whole line, so the neighbours draw
// it alike). The sides the style gave are kept here, and what was written,
// to notice a new style pass, which replaces it. Both in the order of the
// style's sides: top, right, bottom, left.
// A side as the style gave it, without its corner, which no line takes.
struct TGivenSide {
  TLineStyle Style = lsNone;
  bool CurrentColor = true;
  uint32_t Color = 0;
  TMeasure Width;
  TGivenSide() = default;
  explicit TGivenSide(const THtBorderStyle& S)
      : Style(S.Style), CurrentColor(S.CurrentColor), Color(S.Color), Width(S.Width) {}
  // As THtBorderStyle::W.
  int32_t W() {
    if (Style == lsNone || Style == lsHidden || Width.GetAuto()) return 0;
    return Width.GetPixels();
  }
};
struct TWrittenSide {
  TLineStyle Style = lsNone;
  TMeasureUnit Unit = muPX;  // of the width as written
  bool Auto = false;
  uint32_t Color = 0;
  float Width = 0;
};
struct TCollapsedSides {
  TGivenSide Given[4];
  TWrittenSide Written[4];
  bool SidesWritten = false;
};

class TTableCellLayout {
 public:
  virtual ~TTableCellLayout() = default;
  int32_t fCol = 0;  // first grid column
  int32_t Row = 0;   // set to 0 by layout
  int32_t ColSpan = 1;
  // 0 = to the end of the row group.
  int32_t RowSpan = 1;
  // The spans the grid gave the cell: clamped to the columns left and to the
  // rows left in its group.
  int32_t GridColSpan = 1;
  int32_t GridRowSpan = 1;
  // Made the first time the cell's table collapses its borders.
  std::unique_ptr<TCollapsedSides> Collapsed;
  // A cell aligned on the row's baseline: how far its content moves down to
  // put its first line on the row's baseline; -1 when it is not aligned so.
  int32_t BaselineShift = -1;
};

class TTableRowLayout {
 public:
  virtual ~TTableRowLayout() = default;
  int32_t Row = 0;                // index of the row in grouping order (header, body, footer)
  int32_t SpanHeight = 0;         // the row's height, or that of a row-spanning cell starting in it
  TTableLayout* Table = nullptr;  // the owning table; not owned
};

// Per-layout working state, one entry per grid column. Kept between layouts
// so that laying a table out allocates nothing once its columns are known.
struct TTableColumnState {
  std::vector<int32_t> Pending;    // rows a running row span still covers
  std::vector<uint8_t> Fixed;      // a cell fixed the column width
  std::vector<int32_t> Extra;      // paddings and borders of that cell (pixel widths add them)
  std::vector<int32_t> Preferred;  // widest single-column cell content
  std::vector<int32_t> Minimum;    // narrowest the single-column cells can be
  std::vector<int32_t> Width;      // the decided width in pixels
  std::vector<TElement*> SetBy;    // the cell that gave the column its width
  void Grow(int32_t Count);
};

// Results of one layout of the table at one offered size, to skip repeating it
// within the same document layout pass (nested tables measure their content,
// and each level would otherwise double the work of the levels inside it).
struct TTableLayoutMemo {
  uint32_t Stamp = 0;
  int32_t OfferedWidth = -1, OfferedHeight = -1;
  int32_t Trial = -1;  // the trial width of the tables around it; -1 = none
  int32_t ContentWidth = 0, ContentHeight = 0, MinWidth = 0, CalcWidth = 0, CalcHeight = 0;
};

class TTableLayout {
 public:
  virtual ~TTableLayout() = default;

  // While pagination repeats the header: the table's top on the current page; -1 otherwise.
  int32_t fTempTableTop = -1;
  int32_t fSortCellIndex = -1;  // sorted column, -1 = none
  bool fSortAsc = false;
  bool fSorted = false;
  // Rows of the header, body and footer groups in document order (not owned).
  // Built at every layout from the tree, so a changed tree never leaves stale rows.
  std::vector<TElement*> Header, Body, Footer;
  std::vector<TMeasure> Cols;   // width of each grid column as a length
  int32_t ColCount = 0;         // number of grid columns
  int32_t CellBorderWidth = 0;  // from the "border" attribute; 0 = none
  int32_t HCellSpacing = 2;     // spacing between cells
  int32_t VCellSpacing = 2;
  int32_t CellPadding = 0;    // from the "cellpadding" attribute; 0 = none
  bool SpacingGiven = false;  // a "cellspacing" attribute set the spacings ...
  int32_t GivenSpacing = 2;   // ... to this
  int32_t BorderHeight = 0;   // collapsed: the widest horizontal grid line
  int32_t BorderWidth = 0;    // collapsed: the widest vertical grid line
  int32_t FirstRow = 0;       // pagination: first row of the current page
  int32_t LastPageRow = 0;    // pagination: last body row that fits
  int32_t CachedRealLeft = 0, CachedRealTop = 0;
  // Children that are neither rows nor row groups (captions, stray content),
  // laid out in the table's own flow: above the grid, or below it for
  // captions with caption-side: bottom.
  std::vector<TElement*> Captions;
  int32_t TopCaptions = 0;  // Captions before this index stand above the grid
  int32_t GridTop = 0;      // content y where the grid starts, below the top captions
  int32_t GridBottom = 0;   // content y where the grid ends, above the bottom captions
  // Widest minimum width of a caption with its own paddings and borders: a
  // table is never narrower than its captions can wrap to.
  int32_t CaptionMinWidth = 0;

  // The table as an element.
  virtual TElement& TableElement() = 0;

  // Builds Header, Body, Footer and Captions; wraps cells that sit directly in
  // the table or a row group into rows of their own.
  void Prepare();
  // The whole grid layout of the table's content box.
  void CalcTable();
  // Calls F for every column element and column group of the last layout
  // with the grid columns it covers (Span may be 0 past the last column); a
  // group comes before its columns, which get it as Group.
  using TColumnVisitor =
      std::function<void(TElement& E, TElement* Group, int32_t First, int32_t Span)>;
  void VisitColumns(const TColumnVisitor& F);
  // x of the left edge of grid column Col in the table's content box.
  int32_t ColPos(int32_t Col);
  // Width of a cell box covering Span columns from Col.
  int32_t ColWidth(int32_t Col, int32_t Span);
  // The box of Span columns from Col themselves, left edge and width in the
  // content box: the cell box less, collapsed, the outer halves of its
  // grid lines (columns run between the lines' middles).
  int32_t ColumnsLeft(int32_t Col);
  int32_t ColumnsWidth(int32_t Col, int32_t Span);
  // Whether the table collapses its borders.
  bool Collapsed();
  // Pagination hook: cuts the cells of Row at the content bottom of body row
  // LastPageRow and lays them out again; each cut cell is kept in CutCells
  // and its lines below the cut wait for the next page.
  void UpdateRowspans(TElement* Row);
  // Pagination (layout/table_pagination.cpp). The first body row of a page
  // goes on the next page below a repeated header: sets the document's
  // NextRealTop so, unless row FirstRow was cut inside (its cells' lines then
  // say where the page starts).
  void ContinueOnNextPage();
  // Back to the first row, before a new pagination.
  void ResetPagination();
  // Row FirstRow is taller than a page and was cut inside its cells.
  bool RowCut = false;
  // A row-spanning cell that a page cut at its last row: the box and lines
  // below the cut go on below the next page's header. Top and Bottom are the
  // cell's laid-out box edges (in its row); NextLine its first line not printed.
  struct TCutCell {
    TElement* Cell;
    int32_t Top, Bottom, NextLine;
  };
  std::vector<TCutCell> CutCells;

  // Reader operations (input/table_interaction.cpp). They rearrange the element tree
  // and mark the document for a new style pass and layout; the grid columns
  // they name are those of the last layout.
  // Sorts the body rows by grid column Col: ascending, or reversed when Col is
  // already the sorted column (Asc does not decide). Rows keep their row group.
  void Sort(int32_t Col, bool Asc);
  int32_t SortColumn() const { return fSortCellIndex; }
  void SetSortColumn(int32_t Value) { Sort(Value, true); }
  // Groups the body rows by the texts of column Col: the column is hidden and
  // a row of class "group" heads every run of equal texts.
  void Group(int32_t Col);
  // Undoes the grouping by the column whose cells carry field=ColName, and
  // moves that column to where column NewIndex is.
  void Ungroup(const std::u16string& ColName, int32_t NewIndex);
  // Moves grid column Index to NewIndex in every row.
  void MoveColumn(int32_t Index, int32_t NewIndex);
  // The header cell of grid column Index (later header rows first); null if none.
  TElement* HeaderCell(int32_t Index);

 private:
  TTableColumnState fColumns;
  TTableLayoutMemo fBoxMemo;         // the layout the boxes now show
  TTableLayoutMemo fSizeMemo;        // the last size-only layout while measuring
  std::vector<int32_t> fRowHeights;  // per row in grouping order
  std::vector<int32_t> fRowTops;     // per row: content y of its box
  std::vector<TElement*> fRows;      // header, body and footer rows in order
  std::vector<int32_t> fGroupEnd;    // per row: index after the last row of its group
  // Cells of this table that held one style take one copy with the table's
  // cell defaults (border, cellpadding) written: the style held before, the
  // written copy and the row of the cell that made it, for one grid build.
  // A style is never written in place while another holds it: equal cells of
  // another table may share it.
  struct TDefaultsWritten {
    const TElementStyle* From;
    TElementStyle* To;
    const TElement* Row;
  };
  std::vector<TDefaultsWritten> fDefaultsWritten;
  // The style Cell writes its table's defaults into, or null when it took an
  // equal cell's written copy instead.
  TElementStyle* CellDefaultsStyle(TElement& Cell);
  int32_t fContentWidth = 0;  // ColPos(ColCount) plus collapsed overhang
  int32_t fGridLine = 0;      // the line of the table's own flow that holds the grid
  // Collapsed borders: the width of every vertical grid line (ColCount + 1)
  // and of every horizontal one (one per row and one below the last); a
  // column runs from the middle of its left line to the middle of its right
  // one, a row from the middle of its top line to the middle of its bottom
  // one. The table's own border takes part in the outer lines, whose outer
  // halves become its border. Empty for separate borders.
  std::vector<int32_t> fLines, fHLines;
  // The table's border sides as its style gave them and as layout wrote them.
  TCollapsedSides fSides;
  void ResolveCollapsedSides();
  // Left and right parts of vertical line v about its middle.
  int32_t LineLeft(int32_t v);
  int32_t LineRight(int32_t v);
  // Upper and lower parts of horizontal line h about its middle.
  int32_t LineAbove(int32_t h);
  int32_t LineBelow(int32_t h);
  // The horizontal paddings, margins and borders a cell adds to its content
  // within its columns' widths (collapsed: halves of its grid lines).
  int32_t CellDeltaX(TElement& Cell);
  // Widths the column elements give, per grid column (auto where none),
  // whether or not a cell gave the column a width too.
  std::vector<TMeasure> fColumnGiven;

  bool RestoreFromMemo(int32_t Trial);
  void StoreMemo(int32_t OfferedWidth, int32_t OfferedHeight, int32_t Trial);
  void ResolveSpacing();
  // Lays the captions out Width wide around a grid GridHeight high.
  void LayoutCaptions(int32_t Width, int32_t GridHeight);
  bool HasBottomCaptions();
  void PlaceBottomCaptions();
  void WidenToCaptions();
  void FitCaptions();
  void BuildGrid();
  void ProcessRow(int32_t RowIndex);
  int32_t NextCol(int32_t c);
  void TakeCellDefaults(TElement& Cell, int32_t c);
  // Column elements (col, colgroup) give widths to the columns no cell gave one.
  void TakeColumnWidths();
  void MeasureCells();
  void ChooseWidths();
  int32_t ColumnSpace(int32_t InnerWidth);
  int32_t FixedPixels(int32_t c, int32_t Base);
  void CalcFixedTable(int32_t W);
  // table-layout: fixed: the widths from the column elements and the first
  // row only; content never widens a column.
  void CalcFixedLayout(int32_t W);
  void CalcFixedAutoTable(int32_t W);
  void CalcAutoTable(int32_t W);
  void SpreadSpanningCells();
  void ShareAutoColumns(int32_t L);
  void LayoutRows();
  int32_t AlignBaselines(TElement& Row);
  int32_t CellLeft(TElement& Cell);
  void PlaceRows();
  void SizeTable();
  void SizeGroups();
};

// The table layout part of an element, or null for another kind.
TTableLayout* AsTable(TElement* E);
// Cell of Row is aligned on the row's baseline (vertical-align: baseline).
bool AlignsOnBaseline(TElement& Cell, TElement& Row);
TTableRowLayout* AsTableRow(TElement* E);
TTableCellLayout* AsTableCell(TElement* E);
// A new element of tag Tag placed before Parent's child Before, with the
// display the style sheet will give it.
TElement* NewChildBefore(TElement& Parent, TElement* Before, const char16_t* Tag,
                         TDisplayStyle Display);
