// Anonymous table boxes: the rows, cells and tables that layout puts into the
// tree where a table part stands without the table, row or cell it needs
// around it (a div shown as table-cell with no table about it). They are not
// part of the document as written: style sheets never match them (they only
// inherit, and keep the display they were made with), and selectors look
// through them, so a rule matches the same elements before and after.
#pragma once

#include "engine/dom/element.h"

class TAnonymousBox final : public TElement {
 public:
  TAnonymousBox() = default;
};

bool IsAnonymousBox(const TElement* E);

// Creates an anonymous box of display Display as a child of Parent, placed
// before Parent's child Before (at the end when null).
TElement* NewAnonymousBox(TElement& Parent, TElement* Before, TDisplayStyle Display);
