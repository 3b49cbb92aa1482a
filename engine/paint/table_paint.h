// Painting the content of a table: captions, then header, body and footer rows
// in the table's own flow. The table's background and border, and each row's
// and cell's, are painted as blocks (element_paint.cpp); a cell without a
// background of its own shows its row's.
#pragma once

#include <cstdint>

class TCanvas;
class TTableLayout;

void DrawTableContent(TTableLayout& Table, TCanvas* Canvas, int32_t ZIndex);
