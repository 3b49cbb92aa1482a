/*
 * Stores the plain values handed to a style and answers its queries with fixed results: left
 * alignment, no border, no shadow, no parent. The setters for element, border colour, zoom and
 * opacity only assign their field. None of them starts a measuring or a transition.
 */
#include "engine/element_style.h"

#include "css/css_token_sequence.h"
#include "utils/fast_string_list.h"

// Static, so one handler serves all styles; null means that none is set.
void (*TElementStyle::TransitionHandler)(TElementStyle& Style) = nullptr;

TElementStyle::TElementStyle() {}
TElementStyle::~TElementStyle() {}
void TElementStyle::DoApplyValue(TCSSValue&, TCSSTokenSequence&) {}
void TElementStyle::SetPointers() {}
bool TElementStyle::Same(TElementStyle*, bool) {
  return false;
}
void TElementStyle::Assign(TElementStyle*) {}
void TElementStyle::inherit(TElementStyle*) {}
void TElementStyle::SetElement(TElement* E) {
  fElement = E;
}
void TElementStyle::SetBorderColor(uint32_t c) {
  fBorderColor = c;
}
THAlign TElementStyle::GetAlign() const {
  return thLeftJustify;
}
void TElementStyle::ApplyValue(TCSSValue&) {}
void TElementStyle::ResetMeasures() {}
void TElementStyle::ResetAllMeasures() {}
void TElementStyle::SetZoom(float z) {
  Zoom = z;
}
void TElementStyle::SetOpacity(float o) {
  fOpacity = o;
}
void TElementStyle::SetSolidBorder(int32_t, uint32_t) {}
bool TElementStyle::BorderPresent() const {
  return false;
}
bool TElementStyle::BorderOneStyle() const {
  return false;
}
bool TElementStyle::BorderOneRadius(int32_t) {
  return false;
}
int32_t TElementStyle::MaxBorderRadius() {
  return 0;
}
bool TElementStyle::NoShadow() const {
  return true;
}
// Null stands for no shadow, in step with NoShadow, so a caller has to test the result before
// using it.
TElementShadow* TElementStyle::CreateBoxShadow() {
  return nullptr;
}
TElementShadow* TElementStyle::CreateTextShadow() {
  return nullptr;
}
TTransform* TElementStyle::CreateTransform() {
  return nullptr;
}
void TElementStyle::SaveBaseStyle() {}
void TElementStyle::SaveOldStyle() {}
void TElementStyle::AddTransition(TCSSTokenSequence&) {}
void TElementStyle::ApplyTransitions() {}
bool TElementStyle::ApplyPseudoClass(TCSSPseudoClass, bool) {
  return false;
}
// At 96 dots per inch a CSS pixel is one dot, and 12 points come to 12 x 96 / 72 = 16 pixels.
int32_t TElementStyle::SurfaceDPI() const {
  return 96;
}
TElementStyle* TElementStyle::ParentStyle() const {
  return nullptr;
}
TElementStyle* TElementStyle::RootStyle() const {
  return nullptr;
}
TRect TElementStyle::ViewRect() const {
  return {};
}
THAlign DecodeAlign(std::u16string_view) {
  return thLeftJustify;
}
int32_t DecodeFontSize(std::u16string_view) {
  return 10;
}
