// TTextLine: the record a text run keeps per laid-out line. It lives with the
// text run rather than the line flow so that the element tree does not depend
// on layout.
#pragma once

#include <cstdint>

// One line of a text run: a 1-based Start into the prepared text, the number
// of characters consumed on that line and the pixel width placed there. The
// run's box starts at a whole pixel; its glyphs start SubX (less than a pixel)
// from there, where the text before it on the line really ended.
struct TTextLine {
  int32_t Start = 0;
  int32_t Count = 0;
  int32_t Width = 0;
  float SubX = 0;
};
