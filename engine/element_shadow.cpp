/*
 * Ties the three lengths of a shadow to one style: the constructor goes through SetStyle, so
 * HOffset, VOffset and Blur refer to the same style from the start.
 */
#include "engine/element_shadow.h"

#include "css/css_token_sequence.h"

TElementShadow::TElementShadow(TElementStyle* AStyle) {
  SetStyle(AStyle);
}
void TElementShadow::SetStyle(TElementStyle* AStyle) {
  HOffset.Style = AStyle;
  VOffset.Style = AStyle;
  Blur.Style = AStyle;
}
void TElementShadow::Parse(TCSSTokenSequence&) {}
void TElementShadow::ParseTextShadow(TCSSTokenSequence&) {}
bool TElementShadow::NoShadow() const {
  return true;
}
bool TElementShadow::Same(const TElementShadow*) const {
  return true;
}
void TElementShadow::Assign(TElementShadow*) {}
