// A document parsed and laid out at a viewport size, with its elements found
// by id and their border boxes in document coordinates.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/dom/document.h"

struct TLaidOut {
  THtDocument Doc;

  // Standards: lay the page out in standards mode (set before parsing).
  explicit TLaidOut(const std::u16string& Html, int32_t Width = 400, int32_t Height = 300,
                    bool Standards = false) {
    Doc.SetStandards(Standards);
    Doc.Parse(Html);
    Layout(Width, Height);
  }
  void Layout(int32_t Width, int32_t Height = 300) {
    Doc.DrawRect = TRect{0, 0, Width, Height};
    Doc.CalcSize(0);
  }
  TElement& Id(const char16_t* Name) {
    TElement* e = Doc.GetElementbyId(Name);
    if (!e) throw std::runtime_error("no element with that id");
    return *e;
  }
  // The border box in document coordinates.
  TRect Box(const char16_t* Name) {
    TElement& e = Id(Name);
    const int32_t x = e.GetRealLeft(), y = e.GetRealTop();
    return TRect{e.BorderRect.Left + x, e.BorderRect.Top + y, e.BorderRect.Right + x,
                 e.BorderRect.Bottom + y};
  }
};
