/*
 * Leaves geometry untouched: points and rectangles come back unmoved, any two transforms compare
 * as the same, and only the style pointer is stored.
 */
#include "engine/transform.h"

#include "css/css_token_sequence.h"

// Consumes no tokens, so TS stays where it was.
void TTransform::Decode(TCSSTokenSequence&) {}
float TTransform::X(float ax, float) {
  return ax;
}
float TTransform::Y(float, float ay) {
  return ay;
}
TRect TTransform::R(const TRect& AR) {
  return AR;
}
TRectF TTransform::R(const TRectF& AR) {
  return AR;
}
bool TTransform::Same(const TTransform*) const {
  return true;
}
void TTransform::Assign(const TTransform&) {}
void TTransform::SetStyle(TElementStyle* AStyle) {
  Style = AStyle;
}
int32_t TTransform::TranslatePixels(size_t) {
  return 0;
}
