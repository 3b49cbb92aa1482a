// Sorting and column moving in tables: the row comparison and the cell move
// of one row, which TTableLayout::Sort and MoveColumn apply to the whole table.
#pragma once

#include <cstdint>
#include <string>

class TElement;

// The cell of Row whose grid column is Col; null if none.
TElement* RowCellAt(TElement& Row, int32_t Col);
// Moves Row's cell of column Index to where the cell of column NewIndex is;
// nothing when either is missing.
void MoveRowCell(TElement& Row, int32_t Index, int32_t NewIndex);
// Compares two cell texts the way the cell's class asks: "float" as numbers
// (blanks removed), "date" as dd.mm.yyyy, otherwise (or when a text does not
// convert) as text, ignoring case first.
int32_t CompareCellTexts(const std::u16string& A, const std::u16string& B,
                         const std::u16string& Class);
// Drops of a dragged header cell Cell at document point (X, Y): onto another
// header cell of its table, the column moves there; onto a div of class
// "table-group-box" (holding at most one child), a group tag made from the
// cell's markup goes into the box and the table is grouped by the column.
void DropHeaderCell(TElement& Cell, int32_t X, int32_t Y);
// A group tag dropped onto a header cell undoes its grouping, moves the column
// there and frees the tag (the last thing it does).
void DropGroupTag(TElement& Tag, int32_t X, int32_t Y);
// For hosts' click handlers: when Clicked lies in a header cell of a table,
// sorts the table by that cell's column (again: reversed) and says so.
bool SortByHeaderClick(TElement* Clicked);
