// Animated values: a float or a colour moving from a start to an end value over
// a duration, one step per animation tick. Floats ease out (fast at first,
// about 70 % of the way at half time); colours move linearly per channel.
#pragma once

#include <cstdint>

#include "engine/dom/doc_animation.h"
#include "engine/style/element_style.h"

class TAnimatedProperty : public TAbstractAnimation {
 public:
  int32_t AllTime = 0;  // duration in milliseconds
  float Position = 0;   // progress; 1.0 means finished

  bool Active() override { return Position != 1.0f; }
  // Steps = AllTime div StepTime; no whole step left finishes at once.
  bool NextStep(int32_t StepTime) override;
  // One step of AllSteps from the current Position.
  virtual bool StepValue(int32_t AllSteps) = 0;
  // The field the animation writes (identifies it: one animation per field).
  virtual const void* Target() const = 0;

 protected:
  // Value := end, Position := 1.
  virtual void Finish() = 0;
};

class TAnimatedFloat : public TAnimatedProperty {
 public:
  float StartValue = 0;
  float EndValue = 0;
  float* Value = nullptr;  // the animated field; written when there is no Setter
  TFloatSetter Setter;

  // A change below 0.00001 finishes at once; otherwise the value starts at
  // AStartValue with Position 0.01.
  void Start(float AStartValue, float AEndValue, int32_t ATime, float* AValue);
  // Values within 1 % of the distance from the end snap to the end.
  void SetValue(float AValue);
  bool StepValue(int32_t AllSteps) override;
  const void* Target() const override { return Value; }

 protected:
  void Finish() override;
};

class TAnimatedColor : public TAnimatedProperty {
 public:
  uint32_t StartValue = 0;
  uint32_t EndValue = 0;
  uint32_t* Value = nullptr;  // the animated field; written when there is no Setter
  TColorSetter Setter;

  void Start(uint32_t AStartValue, uint32_t AEndValue, int32_t ATime, uint32_t* AValue);
  void SetValue(uint32_t AValue);
  bool StepValue(int32_t AllSteps) override;
  const void* Target() const override { return Value; }

 protected:
  void Finish() override;
};
