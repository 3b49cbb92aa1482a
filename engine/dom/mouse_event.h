// THtMouseEvent: the document's last pointer event.
#pragma once

#include <cstdint>

class TElement;

// The cursor codes the document asks its host to show (THtDocument::Cursor);
// the values are the ones hosts of this engine have always received.
constexpr uint16_t HtCursorDefault = 0;
constexpr uint16_t HtCursorHand = 65515;      // over a link
constexpr uint16_t HtCursorHResize = 0xFFF2;  // near a resizable right edge
constexpr uint16_t HtCursorVResize = 0xFFF1;  // near a resizable bottom edge

struct THtMouseEvent {
  TElement* Target = nullptr;  // not owned
  int32_t Button = 0;
  int32_t fClientX = 0;  // position in control coordinates
  int32_t fClientY = 0;
  int32_t fPageX = 0;  // position in document coordinates
  int32_t fPageY = 0;

  int32_t ClientX() const { return fClientX; }
  int32_t ClientY() const { return fClientY; }
  int32_t PageX() const { return fPageX; }
  int32_t PageY() const { return fPageY; }
};
