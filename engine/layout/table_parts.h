// Table display on elements of any kind. A "table", "tr" or "td" element is a
// table, row or cell by its class (elements/table_element.h); any other
// element that the style shows as a table, row or cell owns a TTableParts
// record with the same layout state, so the grid lays it out alike. Layout
// also completes the structure a table part needs around it and inside it
// with anonymous boxes (dom/anonymous_box.h), as CSS describes:
// - a table part (row, cell, row group, column, caption) whose parent is not
//   the part it belongs in gets an anonymous table, row or cell around it and
//   around the run of such siblings next to it;
// - content that stands in a table or row group outside any row gets an
//   anonymous row, and content in a row outside any cell an anonymous cell.
#pragma once

#include <cstdint>

#include "engine/layout/table_layout.h"

class TElement;
class TFlow;

// The layout of an element of another kind shown as a table.
class TElementTable : public TTableLayout {
 public:
  explicit TElementTable(TElement& E) : fElement(E) {}
  TElement& TableElement() override { return fElement; }

 private:
  TElement& fElement;
};

struct TTableParts {
  explicit TTableParts(TElement& E) : Table(E) {}
  TElementTable Table;
  TTableRowLayout Row;
  TTableCellLayout Cell;
  // The style shows the element as a table (or inline table); layout may
  // have written another display into the style since (WrittenDisplay: a
  // float or an absolute box becomes a block, an inline table an inline
  // block), which then does not end it.
  bool IsTable = false;
  TDisplayStyle WrittenDisplay = dsNone;
};

// The table layout an element of another kind owns while shown as a table;
// null otherwise, and for "table" elements (their class is their layout).
TTableLayout* OwnedTable(TElement* E);
// The record of E, created on first use.
TTableParts& TablePartsOf(TElement& E);

// Moves C, a child of Parent, to the end of Into's children. A text run
// shares its parent's style, so it takes Into's.
void MoveChildInto(TElement& Parent, TElement* C, TElement& Into);

// Before E is laid out in its container's flow. A table part standing
// without its table gets the anonymous boxes around it: returns the outermost
// of them, which is then laid out in E's place; null when E needs none.
// Otherwise notes whether E is a table and writes the display layout uses for
// it (an inline table is laid out as an inline block holding the grid).
TElement* PrepareTableDisplay(TElement& E);
