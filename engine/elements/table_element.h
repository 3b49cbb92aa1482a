// Tables: TTableElement ("table"), TTableRow ("tr") and TTableCell ("td", "th").
// This file holds what creation and attribute parsing need; the grid layout,
// painting and interactive sorting extend these classes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/dom/element.h"

class TTableElement : public TElement {
 public:
  TTableElement();

  // While pagination repeats the header: the table's top on the current page; -1 otherwise.
  int32_t fTempTableTop = -1;
  int32_t fSortCellIndex = -1;  // sorted column, -1 = none
  bool fSortAsc = false;
  bool fSorted = false;
  int32_t CellBorderWidth = 0;  // from the "border" attribute; 0 = none
  int32_t HCellSpacing = 2;     // spacing between cells
  int32_t VCellSpacing = 2;
  int32_t CellPadding = 0;  // from the "cellpadding" attribute; 0 = none

  // cellspacing, cellpadding, border, bordercolor and bgcolor, then the generic ones.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // Until the grid layout exists a table is laid out as stacked blocks, and it
  // paints as laid out rather than not at all.
  void DrawTable(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
};

class TTableRow : public TElement {
 public:
  TTableRow();

  int32_t Row = 0;                 // index of the row in grouping order
  int32_t SpanHeight = 0;          // height the row or a row-spanning cell starting in it needs
  TTableElement* Table = nullptr;  // the owning table; not owned

  // bgcolor, then the generic attributes.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
};

class TTableCell : public TElement {
 public:
  TTableCell();

  int32_t fCol = 0;  // first grid column
  int32_t Row = 0;
  int32_t ColSpan = 1;  // a span below 1 counts as 1
  int32_t RowSpan = 1;

  // bgcolor, colspan and rowspan, then the generic attributes.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
};
