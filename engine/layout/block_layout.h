// Block layout: the TElement operations that size and place boxes (Calc,
// CalcBlock, CalcInnerElements, floats, positioning, coordinates) live in
// block_layout.cpp and positioning.cpp as members of TElement and THtDocument.
// This header holds the scroll state of an element with overflow scrolling.
#pragma once

#include <cstdint>
#include <memory>

class TElement;
struct TMeasure;

// The state of one scroll bar of an overflowing element. The engine keeps the
// numbers only; a host that shows bars reads and writes them (the bars start
// hidden and nothing in the engine shows them).
struct THtScrollBar {
  int32_t Value = 0;
  int32_t Max = 0;
  bool Visible = false;
};

// Places again the absolute boxes inside Sub whose frame (absolute parent) is
// Frame and that are placed from its bottom or right edge: Frame's size is
// known only after its content was laid out.
void RepositionAbsoluteBoxes(TElement* Frame, TElement* Sub);
// Whether E is an absolute box placed from the bottom or right edge of a frame
// other than the document (placed again by RepositionAbsoluteBoxes).
bool PlacedFromFrameEnd(TElement* E);
// Raises the document body's content size to E's outer box (document coordinates).
void CountInBody(TElement* E);
// The inner width (Width true) or height of Frame as the frame of absolute
// boxes: a positioned ancestor's content box; for the document (no such
// ancestor, and fixed boxes) the viewport, whatever margin, border and
// padding the root has. A field, so it can be the base of percentages.
int32_t& FrameSize(TElement* Frame, bool Width);
// Document x (Left true) or y of the top-left corner of that box: the
// viewport starts at the canvas origin.
int32_t FrameOrigin(TElement* Frame, bool Left);

// Whether Height, a percentage height of E, counts as auto: in standards mode
// when E's containing block has no height of its own.
bool PercentHeightIsAuto(TElement& E, const TMeasure& Height);

// Scroll state of an element with overflow-y: scroll. Owned by its element.
class TOverflowData {
 public:
  explicit TOverflowData(TElement* E);

  int32_t fHOffset = 0;  // scroll offsets in pixels, subtracted by the coordinate functions
  int32_t fVOffset = 0;
  std::unique_ptr<THtScrollBar> HBar;
  std::unique_ptr<THtScrollBar> VBar;
  TElement* Element = nullptr;  // back reference; not owned

  // Clamps Value at 0; when the horizontal bar's value differs, takes it and
  // asks the document for a repaint.
  void SetHOffset(int32_t Value);
  int32_t HOffset() const { return fHOffset; }
  int32_t VOffset() const { return fVOffset; }
};
