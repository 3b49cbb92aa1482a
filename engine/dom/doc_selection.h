// TDocSelection: the text selection of a document, from a position in one text
// run to a position in another (1-based character positions).
#pragma once

#include <cstdint>

class TElement;

struct TDocSelection {
  TElement* StartElement = nullptr;  // not owned
  TElement* EndElement = nullptr;    // not owned
  int32_t StartPos = 0;
  int32_t EndPos = 0;

  // Empty when either end is missing.
  bool Empty() const { return !StartElement || !EndElement; }
  void Clear() {
    StartElement = EndElement = nullptr;
    StartPos = EndPos = 0;
  }
};
