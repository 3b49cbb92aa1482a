#include "engine/elements/table_element.h"

#include "utils/str_utils.h"

TTableElement::TTableElement() {
  fStyle->fDisplay = dsTable;
}

void TTableElement::DrawTable(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  DrawBlock(Canvas, Flow, ZIndex);
}

TTableRow::TTableRow() {
  fStyle->fDisplay = dsTableRow;
}

TTableCell::TTableCell() {
  // The table places the cell box itself; it never goes through a line flow.
  fStyle->fDisplay = dsBlock;
}

// ---- Presentational attributes ----
// A malformed number leaves the attribute without effect.

void TTableElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
  int32_t n = 0;
  if (param == u"cellspacing") {
    if (TryStrToInt(Value, n)) HCellSpacing = VCellSpacing = n;
  } else if (param == u"cellpadding") {
    if (TryStrToInt(Value, n)) CellPadding = n;
  } else if (param == u"border") {
    // A bare border attribute means a 1 px border, as in HTML.
    if (Value.empty())
      n = 1;
    else if (!TryStrToInt(Value, n))
      return;
    if (n == 0 || !fStyle) return;
    THtBorderStyle& top = fStyle->Border[0];
    top.Width.SetPixels(n);
    // Opaque black: colour 0 is fully transparent and would hide the border.
    top.Color = 0xFF000000;
    top.Style = lsSolid;
    for (int32_t i = 1; i < 4; ++i) fStyle->Border[i] = top;
    CellBorderWidth = n;
  } else if (param == u"bordercolor") {
    SelfStyle += u"border-color:" + Value + u";";
  } else if (param == u"bgcolor") {
    SelfStyle += u"background-color: " + Value + u";";
  }
}

void TTableRow::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
  if (param == u"bgcolor") SelfStyle += u"background-color: " + Value + u";";
}

void TTableCell::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
  int32_t n = 0;
  if (param == u"bgcolor") {
    SelfStyle += u"background-color: " + Value + u";";
  } else if (param == u"colspan") {
    if (TryStrToInt(Value, n)) ColSpan = n;
  } else if (param == u"rowspan") {
    if (TryStrToInt(Value, n)) RowSpan = n;
  }
}
