// The baseline of a table cell: where its first line of content sits, so that
// the cells of a row aligned on their baselines can line them up.
#pragma once

#include <cstdint>

class TElement;

// The baseline of E's first line box, from the top of E's content box, after
// E's content was laid out; -1 when E holds no line box (blocks and nested
// tables are looked into, floats and positioned boxes are not). A line's
// baseline lies at three quarters of its height, as inline layout puts it,
// but for the lines of standards mode, which keep their own.
int32_t FirstBaseline(TElement& E);
