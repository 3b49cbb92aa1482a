// What layout keeps for a positioned box from one pass to the next: the
// display the style gave before layout made the box block-level, where the box
// would have stood in its container's flow (its static position), and, for a
// box that is the frame of absolute boxes, the size of that frame.
#pragma once

#include <cstdint>

#include "engine/style/element_style.h"
#include "graphics/geometry.h"

class TElement;
class TFlow;

struct TPositionedBox {
  // Display of an absolute or fixed box as the style gave it; layout writes
  // dsBlock into the style, so a later pass reads it here.
  TDisplayStyle GivenDisplay = dsBlock;
  bool DisplayWritten = false;  // layout replaced GivenDisplay by dsBlock
  // Static position, in the content coordinates of the container: the pen
  // when the box came in the flow (line index, x on that line, line top) and
  // whether the line already held something (a block-level box then goes
  // below that line).
  int32_t Line = 0;
  int32_t X = 0;
  int32_t Y = 0;
  bool InLine = false;
  // Standards mode, as the frame of absolute boxes: the padding box's size.
  // Fields, so they can be the base of percentages.
  int32_t PaddingWidth = 0;
  int32_t PaddingHeight = 0;
};

// The element's record, created on first use.
TPositionedBox& PositionedBoxOf(TElement& E);
// Remembers the display the style gives an absolute or fixed box before
// layout makes it block-level.
void NoteGivenDisplay(TElement& E, TDisplayStyle Given);
// Remembers the pen of the container's flow as the box's static position.
void NoteStaticPosition(TElement& E, TFlow& Flow);
// Once Container's lines are final: moves its absolute and fixed boxes with
// auto offsets on an axis to their static position on that axis.
void PlaceStaticBoxes(TElement& Container, TFlow& Flow);
// The offset of a relatively positioned box: left (right when its container
// runs right to left) wins over the other side, top over bottom; right and
// bottom move the box leftward and upward.
TPoint RelativeShift(TElement& E);
// Standards mode: percentages of the offsets are of the containing block,
// the frame's padding box for an absolute or fixed box and the container's
// content box for a relative one. The engine's own rules take the width of
// the containing element's whole box.
void PointOffsetsAtContainingBlock(TElement& E);
// The room an absolute or fixed box with an auto width has in its frame, as a
// margin-box width: the frame's width less the offsets given; with neither
// left nor right, from its container's left edge (its static position) to
// the frame's right edge.
int32_t ShrinkToFitSpace(TElement& E);
