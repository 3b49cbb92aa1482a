// What the document knows of animation: a running change of one style value
// (TAbstractAnimation, owned by the document's Animations list) and the
// scheduler that ticks documents with running animations. The concrete
// animated values and the ticking thread live in the animation layer, which
// installs the scheduler (animation/animation_thread.h).
#pragma once

#include <cstdint>
#include <memory>

#include "utils/object.h"

class TElement;
class THtDocument;

class TAbstractAnimation : public TObject {
 public:
  TElement* Element = nullptr;  // whose style is animated; not owned
  bool NeedRecalc = false;      // each step needs a new layout
  bool ChangeStyle = false;     // each step needs a new style resolution of Element

  // Slot order: Active, NextStep.
  virtual bool Active() = 0;
  // Moves on by StepTime milliseconds; true when a step was made.
  virtual bool NextStep(int32_t StepTime) = 0;

  // Ties the animation to the lifetime of what it writes (its style): once
  // Owner is gone, the document drops the animation without stepping it, so an
  // element removed mid-animation is never written to.
  void GuardWith(const std::shared_ptr<void>& Owner) {
    fGuard = Owner;
    fGuarded = true;
  }
  bool TargetGone() const { return fGuarded && fGuard.expired(); }

 private:
  std::weak_ptr<void> fGuard;
  bool fGuarded = false;
};

// The ticking side, as documents see it. Both calls come from the user-interface
// thread.
class THtAnimationScheduler {
 public:
  virtual ~THtAnimationScheduler() = default;
  virtual void RegisterDoc(THtDocument* Doc) = 0;
  // Once this returns, the scheduler never touches Doc again.
  virtual void UnregisterDoc(THtDocument* Doc) = 0;
};

// Installed by the animation layer. Create true: the scheduler, started on first
// use; false: the scheduler if it runs, else null. Null while no animation layer
// is installed (documents then never animate).
extern THtAnimationScheduler* (*HtAnimationScheduler)(bool Create);
