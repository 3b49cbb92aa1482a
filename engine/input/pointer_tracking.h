// The steps of an element's pointer handling that follow a drag or a resize
// while the button is held (element_drag.cpp, element_resize.cpp). All
// coordinates are document coordinates.
#pragma once

#include <cstdint>

class TElement;

// A drag follows the pointer once it has moved more than this from where it
// began, so a click that wobbles a little stays a click.
constexpr int32_t DragThreshold = 10;
// A press this close to a resizable edge grabs it; the resize cursor shows
// within ResizeHoverDistance.
constexpr int32_t ResizeGrabDistance = 10;
constexpr int32_t ResizeHoverDistance = 6;

// Moves a dragged element with the pointer (DragX, DragY).
void TrackDrag(TElement& E, int32_t X, int32_t Y);
// Press near a resizable edge of E: starts tracking it (efHSizeTracking,
// efVSizeTracking) and makes E the document's SizingElement.
void StartResize(TElement& E, int32_t X, int32_t Y);
// While tracking, the user size follows the pointer (FUserWidth, FUserHeight).
void TrackResize(TElement& E, int32_t X, int32_t Y);
// The resize cursor E wants at the pointer, or HtCursorDefault for none.
uint16_t ResizeCursor(TElement& E, int32_t X, int32_t Y);
