/*
 * Setters for a measure's number, unit and auto flag, where Reset runs only when the number or
 * unit changes.
 */
#include "engine/measure.h"

#include "css/css_token_sequence.h"
#include "engine/element_style.h"

void TMeasure::SetValue(float x) {
  if (x == fValue) return;
  Flags.Exclude(mfAuto);
  fValue = x;
  Reset();
}

void TMeasure::SetMUnit(TMeasureUnit u) {
  if (u == fMUnit) return;
  fMUnit = u;
  Reset();
}

void TMeasure::SetAuto(bool b) {
  if (b)
    Flags.Include(mfAuto);
  else
    Flags.Exclude(mfAuto);
}

void TMeasure::SetPixels(int32_t n) {
  SetValue(static_cast<float>(n));
  // SetValue returns early on an equal number, so setting 0 pixels on an auto measure already
  // holding 0 would leave it auto without this.
  Flags.Exclude(mfAuto);
  SetMUnit(muPX);
}

int32_t TMeasure::GetPixels() {
  return 0;
}
float TMeasure::FPixels() const {
  return 0;
}
void TMeasure::Parse(std::u16string_view) {}
void TMeasure::Decode(TCSSTokenSequence&) {}

// Only the numbers count, not units or flags; other must hold as many items as the range.
bool CompareMeasures(const TMeasure* first, const TMeasure* end, const TMeasure* other) {
  for (; first != end; ++first, ++other)
    if (first->fValue != other->fValue) return false;
  return true;
}
