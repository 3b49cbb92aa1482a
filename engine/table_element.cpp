#include "engine/table_element.h"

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
