// Tables: TTableElement ("table"), TTableRow ("tr") and TTableCell ("td", "th").
// The grid layout lives in layout/table_layout (the classes here take their
// layout fields from it) and the painting of rows in paint/table_paint; this
// file holds creation, attributes and the virtual operations that join them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/dom/element.h"
#include "engine/layout/table_layout.h"

class TTableElement : public TElement, public TTableLayout {
 public:
  TTableElement();

  TElement& TableElement() override { return *this; }

  // cellspacing, cellpadding, border, bordercolor, bgcolor and align, then the
  // generic attributes.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // The grid replaces the line flow of the content.
  void CalcInnerElements() override;
  // Painted as a block whose content is its captions and rows.
  void DrawTable(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  void DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // While pagination repeats the header the table's top is the page's.
  int32_t GetRealTop() override;
  // After a printed page: a table cut by the page says where the next page
  // starts, below the header it repeats there.
  void PageChanged() override;
};

class TTableRow : public TElement, public TTableRowLayout {
 public:
  TTableRow();

  // bgcolor and valign, then the generic attributes.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // Cuts the row's cells at the last row printed on a page.
  void UpdateRowspans();
  // The cell whose first grid column is Index, null if none.
  TElement* Cells(int32_t Index);
};

class TTableCell : public TElement, public TTableCellLayout {
 public:
  TTableCell();

  // bgcolor, colspan, rowspan, nowrap and valign, then the generic attributes.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // A cell of a table's grid is placed by the table; a cell outside any table
  // lays out as a block so that its content still shows.
  void CalcBlock(TFlow* Flow) override;
  // The table of the parent row, null outside a table.
  TTableElement* Table();
  // A header cell dropped on another header moves its column; dropped on a
  // table group box, it groups the table by its column.
  void EndDrag(int32_t X, int32_t Y) override;
};
