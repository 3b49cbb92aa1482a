/*
 * Gives a new control element the inline-block display.
 */
#include "engine/form_elements.h"

TControlElement::TControlElement() {
  fStyle->fDisplay = dsInlineBlock;
}
