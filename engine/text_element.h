// TTextElement: a run of character data, the leaf of the document tree. A run
// has no computed style of its own: it shares its parent element's, except for
// the generated before/after content, which owns one (FreeStyle).
#pragma once

#include "engine/element.h"

class TTextElement : public TElement {
 public:
  TTextElement() : TElement(false) {}
  ~TTextElement() override;

  // The element owns its fStyle (generated content); otherwise fStyle is the
  // parent element's and is not freed here.
  bool FreeStyle = false;

  // Binds the style only when it is the run's own.
  void SetContainer() override;
  // A run has no style of its own unless generated content gives it one.
  void CreateStyle() override {}
  // Generated content copies the parent's z-index and inherits its style; a run
  // reports no change of its own (style_resolution.cpp).
  bool CalcStyle(THtStyleSheet* Styles) override;

  // The style that governs the text: the own one when FreeStyle, else the
  // parent element's.
  TElementStyle* XStyle() const;
};
