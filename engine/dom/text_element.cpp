/*
 * Makes a run without FreeStyle borrow its parent's style.
 */
#include "engine/dom/text_element.h"

TTextElement::~TTextElement() {
  if (!FreeStyle) fStyle = nullptr;  // the parent's style, freed by the parent
}

void TTextElement::SetContainer() {
  if (FreeStyle) TElement::SetContainer();
}

TElementStyle* TTextElement::XStyle() const {
  if (FreeStyle) return fStyle;
  const TElement* parent = GetParentElement();
  // Read afresh from the parent on each call; without a parent, fStyle serves.
  return parent ? parent->fStyle : fStyle;
}
