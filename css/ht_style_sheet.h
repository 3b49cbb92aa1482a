// THtStyleSheet: the document style sheet. Finds every declaration that applies
// to an element and returns them ordered by weight in a TCSSWeightList.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "css/css_element.h"
#include "css/css_style_sheet.h"
#include "css/css_token.h"

// (key, declaration) pairs kept sorted by ascending key; a key equal to existing
// ones goes after all of them, so equal keys keep their insertion order. Keys are
// 64 bits wide: an !important declaration counts 256 times its weight, and the
// weight of a style attribute (0xFF000000) times 256 does not fit in 32 bits.
class TCSSWeightList {
 public:
  void AddValue(uint64_t Weight, const TCSSValue* PValues);
  const TCSSValue* GetValue(int32_t Index) const {
    return fItems[static_cast<size_t>(Index)].second;
  }
  const TCSSValue* operator[](int32_t Index) const { return GetValue(Index); }
  const TCSSValue* Values(int32_t Index) const { return GetValue(Index); }
  uint64_t GetKey(int32_t Index) const { return fItems[static_cast<size_t>(Index)].first; }
  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  void Clear() { fItems.clear(); }
  // The same declarations with the same weights, in the same order.
  friend bool operator==(const TCSSWeightList&, const TCSSWeightList&) = default;

 private:
  std::vector<std::pair<uint64_t, const TCSSValue*>> fItems;
};

class THtStyleSheet : public TCSSStyleSheet {
 public:
  // Owners of the sheet: the parsed style attribute of a document's elements
  // is one sheet for every element with the same text (and the document's
  // list of them), freed with its last owner.
  int32_t Holders = 1;
  // The medium the document is shown on: rules of "@media" blocks for other
  // media do not apply. Printing switches the sheet to mtPrint.
  TMediaType Medium = mtScreen;

  // Adds to WL every declaration of every rule that matches E, with the key
  // Weight (Weight * 256 when !important). APseudo empty: the id, class, tag, "*"
  // and state pseudo-class lists are examined; otherwise (a :before/:after pass)
  // only the pseudo-class lists, and only selectors naming all of APseudo match.
  void GetElementSelectors(const TCSSElement& E, TCSSWeightList& WL,
                           TCSSPseudoClasses APseudo = {}) const;
  // Does the whole chain ending in the compound s match E?
  bool TestElement(const TCSSElement& E, const TCSSSelector& s,
                   TCSSPseudoClasses Pseudo = {}) const;
};
