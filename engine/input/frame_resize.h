// Dragging the edge between two frames of a frame set. The generic resize
// tracking (pointer_tracking.h) follows the pointer with the frame's user
// size; the frame set turns that into new track sizes for the frame and the
// next one. All coordinates are document coordinates.
#pragma once

#include <cstdint>

class TElement;

// After a pointer move: when the move changed Frame's user width or height
// (from OldWidth / OldHeight) and Frame is in a frame set, the set moves the
// border so that Frame's margin box ends at the pointer. The user size is then
// cleared: the track is what sizes a frame.
void FrameResized(TElement& Frame, int32_t OldWidth, int32_t OldHeight);
// On a frame set under the pointer: the resize cursor on both sides of a
// border between two of its frames (the frame on the far side would claim
// the pointer and hide it otherwise).
void FrameEdgeCursor(TElement& E, int32_t X, int32_t Y);
