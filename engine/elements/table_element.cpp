#include "engine/elements/table_element.h"

#include <algorithm>
#include <cstdint>

#include "engine/input/table_interaction.h"
#include "engine/layout/pagination.h"
#include "engine/paint/table_paint.h"

namespace {

// An integer attribute read as browsers read it: leading blanks, a sign and
// the digits up to the first other character; no digits gives Default, and
// huge values stop at the int32 range.
int32_t HtmlInteger(const std::u16string& Value, int32_t Default) {
  size_t i = 0;
  while (i < Value.size() && Value[i] <= u' ') ++i;
  bool Negative = false;
  if (i < Value.size() && (Value[i] == u'-' || Value[i] == u'+')) Negative = Value[i++] == u'-';
  if (i >= Value.size() || Value[i] < u'0' || Value[i] > u'9') return Default;
  int64_t n = 0;
  for (; i < Value.size() && Value[i] >= u'0' && Value[i] <= u'9'; ++i)
    n = std::min<int64_t>(n * 10 + (Value[i] - u'0'), INT32_MAX);
  return static_cast<int32_t>(Negative ? -n : n);
}

}  // namespace

TTableElement::TTableElement() {
  fStyle->fDisplay = dsTable;
}

TTableRow::TTableRow() {
  fStyle->fDisplay = dsTableRow;
}

TTableCell::TTableCell() {
  // The table places the cell box itself; it never goes through a line flow.
  fStyle->fDisplay = dsBlock;
}

// ---- Layout and painting ----

void TTableElement::CalcInnerElements() {
  CalcTable();
}

void TTableElement::DrawTable(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  DrawBlock(Canvas, Flow, ZIndex);
}

void TTableElement::DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  DrawTableContent(*this, Canvas, ZIndex);
}

int32_t TTableElement::GetRealTop() {
  if (fTempTableTop != -1) return fTempTableTop - InnerRect.Top;
  return TElement::GetRealTop();
}

void TTableElement::PageChanged() {
  if (Flags.Contains(efPBAfterProcessed)) return;
  CalcPosition();
  TakeNextPageTop(this);
  ContinueOnNextPage();
  PageChangedChildren(this);
}

void TTableRow::UpdateRowspans() {
  if (Table) Table->UpdateRowspans(this);
}

TElement* TTableRow::Cells(int32_t Index) {
  for (int32_t i = 0; i < GetCount(); ++i)
    if (TTableCellLayout* C = AsTableCell(E(i)); C && C->fCol == Index) return E(i);
  return nullptr;
}

TTableElement* TTableCell::Table() {
  TTableRowLayout* Row = GetParentElement() ? AsTableRow(GetParentElement()) : nullptr;
  return Row && Row->Table ? dynamic_cast<TTableElement*>(Row->Table) : nullptr;
}

void TTableCell::EndDrag(int32_t X, int32_t Y) {
  const bool Moved = Flags.Contains(efDragMoved);
  TElement::EndDrag(X, Y);
  if (Moved && fTag == u"th") DropHeaderCell(*this, X, Y);
}

void TTableCell::CalcBlock(TFlow* Flow) {
  if (!Table()) TElement::CalcBlock(Flow);
}

// ---- Presentational attributes ----

void TTableElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  if (param == u"align") {
    // Aligns the table itself, as browsers do; the cells' text stays as it is.
    if (Value == u"center")
      WritableRare().SelfStyle += u"margin-left:auto;margin-right:auto;";
    else if (Value == u"left" || Value == u"right")
      WritableRare().SelfStyle += u"float:" + Value + u";";
    return;
  }
  TElement::ParseAttribute(param, Value);
  if (param == u"cellspacing") {
    HCellSpacing = VCellSpacing = GivenSpacing = std::max(0, HtmlInteger(Value, 2));
    SpacingGiven = true;
  } else if (param == u"cellpadding") {
    CellPadding = std::max(0, HtmlInteger(Value, 0));
  } else if (param == u"border") {
    // A bare border attribute means a 1 px border, as in HTML.
    const int32_t n = Value.empty() ? 1 : std::clamp(HtmlInteger(Value, 1), 0, 1000);
    if (n == 0 || !fStyle) return;
    THtBorderStyle& top = WritableStyle()->Border[0];
    top.Width.SetPixels(n);
    // Opaque black: colour 0 is fully transparent and would hide the border.
    top.Color = 0xFF000000;
    top.CurrentColor = false;
    top.Style = lsSolid;
    for (int32_t i = 1; i < 4; ++i) fStyle->Border[i] = top;
    CellBorderWidth = n;
  } else if (param == u"bordercolor") {
    WritableRare().SelfStyle += u"border-color:" + Value + u";";
  } else if (param == u"bgcolor") {
    WritableRare().SelfStyle += u"background-color: " + Value + u";";
  }
}

void TTableRow::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
  if (param == u"bgcolor")
    WritableRare().SelfStyle += u"background-color: " + Value + u";";
  else if (param == u"valign")
    WritableRare().SelfStyle += u"vertical-align:" + Value + u";";
}

void TTableCell::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
  if (param == u"bgcolor") {
    WritableRare().SelfStyle += u"background-color: " + Value + u";";
  } else if (param == u"colspan") {
    ColSpan = std::clamp(HtmlInteger(Value, 1), 1, MaxColSpan);
  } else if (param == u"rowspan") {
    // 0 runs to the end of the row group; a negative or unreadable span is 1.
    const int32_t n = HtmlInteger(Value, 1);
    RowSpan = n < 0 ? 1 : std::min(n, MaxRowSpan);
  } else if (param == u"nowrap") {
    WritableRare().SelfStyle += u"white-space:nowrap;";
  } else if (param == u"valign") {
    WritableRare().SelfStyle += u"vertical-align:" + Value + u";";
  }
}
