// Path data of the "d" attribute: moveto, lineto, horizontal and vertical
// lineto, cubic and quadratic Beziers with their smooth forms, elliptical arcs
// and closepath, absolute and relative, with implicit repeats.
#pragma once

#include <cstdint>
#include <string_view>

class TPathData;

// Limits that keep hostile path data from exhausting the painter: a number
// beyond MaxPathCoordinate (or one that does not fit a float) ends the path
// like a syntax error, and so does the segment after MaxPathSegments.
constexpr double MaxPathCoordinate = 1e7;
constexpr int32_t MaxPathSegments = 1000000;

// Appends the segments of D to Path. Malformed data (a missing number, a
// letter that is not a command, a number out of range) ends the parse: what
// was read up to the error stays in Path, as browsers draw it. Returns true
// when the whole text was read without error.
bool ParseSVGPath(std::u16string_view D, TPathData& Path);

// Reads up to Count numbers of the path data grammar (blanks or one comma
// between them) into Values; returns how many were read before the first
// text that is not one.
int32_t ReadSVGNumbers(std::u16string_view Text, double* Values, int32_t Count);
