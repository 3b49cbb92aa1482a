// THtBorderStyle: one side of an element border (line style, colour, width and
// the radius of the corner where the side starts, going clockwise).
#pragma once

#include <cstdint>

#include "engine/style/measure.h"

enum TLineStyle : uint8_t {
  lsNone,
  lsHidden,
  lsSolid,
  lsDotted,
  lsDashed,
  lsDouble,
  lsGroove,
  lsRidge,
  lsInset,
  lsOutset
};

struct THtBorderStyle {
  TLineStyle Style = lsNone;
  // No colour was given: the side takes the element's text colour once the
  // cascade is done (a later "color" declaration still counts).
  bool CurrentColor = true;
  uint32_t Color = 0;
  TMeasure Width;  // "medium" (3 px) until set; only drawn with a line style
  // Side 0 holds the top-left corner, 1 top-right, 2 bottom-right, 3 bottom-left.
  TMeasure Radius;

  // Width in whole pixels; 0 when the side has no line (none, hidden) or its
  // width is auto.
  int32_t W();
};
