#include "animation/animated_property.h"

#include <cmath>
#include <numbers>

#include "graphics/geometry.h"

bool TAnimatedProperty::NextStep(int32_t StepTime) {
  if (!Active()) return false;
  const int32_t N = StepTime > 0 ? AllTime / StepTime : 0;
  if (N > 0) return StepValue(N);
  // Shorter than one tick: done on the first tick.
  Finish();
  return true;
}

// ---- TAnimatedFloat ----

void TAnimatedFloat::Start(float AStartValue, float AEndValue, int32_t ATime, float* AValue) {
  Keep(AStartValue, AEndValue, AValue);
  if (std::fabs(AEndValue - AStartValue) < 0.00001f)
    Finish();
  else
    Begin(ATime);
}

void TAnimatedFloat::SetValue(float AValue) {
  if (std::fabs(StartValue - EndValue) / 100 > std::fabs(AValue - EndValue)) AValue = EndValue;
  Write(AValue);
}

bool TAnimatedFloat::StepValue(int32_t AllSteps) {
  const float a = static_cast<float>(AllSteps) * Position;
  if (a > static_cast<float>(AllSteps)) {
    Finish();
    return true;
  }
  // Ease out: t + sin(pi t) / 5 runs from 0 to 1, steepest at the start.
  const float t = a / static_cast<float>(AllSteps);
  SetValue(StartValue +
           (EndValue - StartValue) * (t + std::sin(std::numbers::pi_v<float> * t) / 5));
  Position = (a + 1) / static_cast<float>(AllSteps);
  if (Position == 1.0f) SetValue(EndValue);
  if (Position == 0.0f) Position = 0.005f;
  return true;
}

// ---- TAnimatedColor ----

void TAnimatedColor::Start(uint32_t AStartValue, uint32_t AEndValue, int32_t ATime,
                           uint32_t* AValue) {
  Keep(AStartValue, AEndValue, AValue);
  Begin(ATime);
}

bool TAnimatedColor::StepValue(int32_t AllSteps) {
  const int32_t a = RoundToInt(static_cast<double>(AllSteps) * Position);
  if (a > AllSteps) {
    Finish();
    return true;
  }
  Position = static_cast<float>(a + 1) / static_cast<float>(AllSteps);
  if (Position >= 1) {
    // The last step lands on the end colour: Position 1 ends the animation,
    // so no later step would get there.
    Finish();
    return true;
  }
  // Each channel (alpha, red, green, blue) moves a / AllSteps of its distance;
  // the division truncates toward zero.
  uint32_t c = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int64_t s = (StartValue >> shift) & 0xFF;
    const int64_t e = (EndValue >> shift) & 0xFF;
    const int64_t v = s - (s - e) * a / AllSteps;
    c |= static_cast<uint32_t>(v & 0xFF) << shift;
  }
  SetValue(c);
  return true;
}
