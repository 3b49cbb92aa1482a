// Animated values: a float or a colour moving from a start to an end value over
// a duration, one step per animation tick. Floats ease out (fast at first,
// about 70 % of the way at half time); colours move linearly per channel.
#pragma once

#include <cstdint>
#include <functional>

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

// The ends, the field and its setter of one animated value of type T.
template <class T>
class TAnimatedValue : public TAnimatedProperty {
 public:
  T StartValue{};
  T EndValue{};
  T* Value = nullptr;  // the animated field; written when there is no Setter
  std::function<void(T)> Setter;

  const void* Target() const override { return Value; }

 protected:
  // Setter when set, else the field.
  void Write(T v) {
    if (Setter)
      Setter(v);
    else if (Value)
      *Value = v;
  }
  void Keep(T AStartValue, T AEndValue, T* AValue) {
    StartValue = AStartValue;
    EndValue = AEndValue;
    Value = AValue;
  }
  // Runs from the start: Position 0, then the first of 100 steps, which
  // writes the start value and leaves Position at 0.01.
  void Begin(int32_t ATime) {
    AllTime = ATime;
    Position = 0;
    StepValue(100);
  }
  void Finish() override {
    Write(EndValue);
    Position = 1;
  }
};

class TAnimatedFloat : public TAnimatedValue<float> {
 public:
  // A change below 0.00001 finishes at once.
  void Start(float AStartValue, float AEndValue, int32_t ATime, float* AValue);
  // Values within 1 % of the distance from the end snap to the end.
  void SetValue(float AValue);
  bool StepValue(int32_t AllSteps) override;
};

class TAnimatedColor : public TAnimatedValue<uint32_t> {
 public:
  void Start(uint32_t AStartValue, uint32_t AEndValue, int32_t ATime, uint32_t* AValue);
  void SetValue(uint32_t AValue) { Write(AValue); }
  bool StepValue(int32_t AllSteps) override;
};
