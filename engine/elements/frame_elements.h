// Frame sets: TFrameElement ("frame") and TFrameSetElement ("frameset"), which
// divides its box into rows or columns of frames. A frame set is itself a frame,
// so frame sets nest. Track sizing and resizing extend these classes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/dom/element.h"
#include "engine/style/measure.h"

class TFrameElement : public TElement {};

class TFrameSetElement : public TFrameElement {
 public:
  std::vector<TMeasure> Rows;  // one length per track of "rows" or "cols"
  std::vector<int32_t> Sizes;  // pixel size per track
  bool IsRows = false;         // true: "rows", tracks stacked vertically
};
