// Small tests the table layout's files share.
#pragma once

#include <cstdint>

class TElement;
struct TMeasure;

// A cell of a grid: shown as a table cell and laid out as one.
bool IsCell(TElement* E);
bool IsPercent(const TMeasure& M);
// The paddings, borders and margins of E across.
int32_t HorizontalDeltas(TElement& E);
