// Colour strings: hexadecimal notations and colour names, as ARGB values.
#pragma once

#include <cstdint>
#include <string_view>

#include "css/css_token.h"

// Colour from a string, never fails: "" gives opaque black, "transparent" and
// "none" (case-sensitive) give NoColor, "#rgb", "#rrggbb" and "#aarrggbb" are
// read as hexadecimal (other lengths give 0, non-hex digits count as 0), any
// other text is looked up as a colour name (0 when unknown).
uint32_t htmlHextoColor(std::u16string_view s);

// Colour of a colour name (ASCII case-insensitive) with alpha 255, or 0 when the
// name is unknown. The table holds the 140 X11 colour keywords of CSS 3 (the
// "Gray" spellings) plus "Grey".
uint32_t HtStringtoColor(std::u16string_view s);

// Number of names in the colour table.
int32_t ColorNameCount();
