#include "engine/table_element.h"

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
