// TElementList: the child list of a document element. It owns its children:
// clearing or destroying it frees them; moving one element elsewhere (Extract)
// does not.
#pragma once

#include <cstdint>

#include "markup/html_node.h"

class TElement;

class TElementList : public THTMLNodeList {
 public:
  TElementList() : THTMLNodeList(true) {}
  // The child at Index (range-checked).
  TElement* GetElement(int32_t Index) const;
  TElement* Elements(int32_t Index) const { return GetElement(Index); }
};
