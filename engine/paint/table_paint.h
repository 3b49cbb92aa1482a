// Painting the content of a table: captions, then header, body and footer rows
// in the table's own flow. Each row's and cell's background and border are
// painted as blocks (element_paint.cpp); a cell without a background of its
// own shows its row's. The table's own box is painted below its captions, and
// a collapsed table's border runs along the outer cell borders.
#pragma once

#include <cstdint>

class TCanvas;
class TElement;
class TTableLayout;

void DrawTableContent(TTableLayout& Table, TCanvas* Canvas, int32_t ZIndex);
// The table's background and (unless collapsed) border.
void PaintTableBox(TTableLayout& Table, TCanvas* Canvas, bool WithBackground);
// empty-cells: hide in a table with separate borders: a cell with nothing
// to show (no content but blanks and comments) draws no background or border.
bool HidesEmptyCell(TElement& Cell);
