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
  uint32_t Color = 0;
  TMeasure Width;
  // Side 0 holds the top-left corner, 1 top-right, 2 bottom-right, 3 bottom-left.
  TMeasure Radius;

  // Width in whole pixels; 0 when the side has no line or its width is auto.
  int32_t W();
};
