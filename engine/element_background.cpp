/*
 * Gives an element background a brush of its plain Color; the opacity passed in leaves the colour
 * as it is.
 */
#include "engine/element_background.h"

#include "css/css_token_sequence.h"

void TElementBackground::Parse(TCSSTokenSequence&) {}
bool TElementBackground::Present() const {
  return false;
}
TBrush TElementBackground::CreateColorBrush(float) const {
  return TBrush(Color);
}
void TElementBackground::Assign(const TElementBackground&) {}
uint32_t AddOpacity(uint32_t Color, float) {
  return Color;
}
