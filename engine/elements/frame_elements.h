// Frame sets: TFrameElement ("frame") and TFrameSetElement ("frameset"), which
// divides its box into rows or columns of frames. A frame set is itself a frame,
// so frame sets nest. Track sizing lives in layout/frameset_layout, dragging a
// frame edge in input/frame_resize; this file joins them to the element kinds.
#pragma once

#include <cstdint>
#include <string>

#include "engine/dom/element.h"
#include "engine/layout/frameset_layout.h"

// A frame is a block whose size its frame set decides; outside a frame set it
// is an ordinary block. Its "src" address is kept as its content: the
// document it names is not loaded.
class TFrameElement : public TElement, public TFrameLayout {
 public:
  // In a "rows" set: the set's inner width, in a "cols" set the own track;
  // always fixed inside a set.
  bool FixedWidth(int32_t& W) override;
  // In a "rows" set: the own track, in a "cols" set the set's inner height.
  bool FixedHeight(int32_t& h) override;
  // The block layout; in a "cols" set the box then moves to its track.
  void CalcBlock(TFlow* Flow) override;
  // "src" becomes the content; the rest is generic.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // The generic style, then the frame can be resized along the set's axis.
  bool CalcStyle(THtStyleSheet* Styles) override;
  // The generic handling; a drag of the frame's edge then moves the border
  // between it and the next frame of its set.
  bool MouseMove(int32_t X, int32_t Y, bool Handled, int32_t State) override;
};

class TFrameSetElement : public TFrameElement, public TFrameSetLayout {
 public:
  TElement& FrameSetElement() override { return *this; }

  // Track sizes, then the frames.
  void CalcInnerElements() override;
  // "rows" and "cols" give the tracks; the rest as for a frame.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
};
