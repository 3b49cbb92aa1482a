// TDocSelection: the text selection of a document, from a position in one text
// run to a position in another (1-based character positions).
#pragma once

#include <cstdint>

class TElement;

struct TDocSelection {
  TElement* StartElement = nullptr;  // not owned
  TElement* EndElement = nullptr;    // not owned
  // Caret positions in the runs' prepared text: StartPos is the first selected
  // character, EndPos the one after the last (either may come first when the
  // selection was made backwards).
  int32_t StartPos = 0;
  int32_t EndPos = 0;

  // Empty when either end is missing.
  bool Empty() const { return !StartElement || !EndElement; }
  void Clear() {
    StartElement = EndElement = nullptr;
    StartPos = EndPos = 0;
  }
  // Not empty, and E lies between the two ends in document order (inclusive,
  // either order). text_selection.cpp
  bool InSelection(const TElement* E) const;
  // Not empty, and the end comes before the start.
  bool Inverted() const;
};
