// The document's side of animation: the list of running animations, the
// registration with the scheduler, and one step of everything that runs.
#include "engine/dom/doc_animation.h"

#include "engine/dom/document.h"

THtAnimationScheduler* (*HtAnimationScheduler)(bool Create) = nullptr;

void THtDocument::AddAnimation(TAbstractAnimation* Item) {
  if (!Animations) Animations = std::make_unique<THtObjectList>();
  Animations->Add(Item);
  SubscribetoAnimation();
}

void THtDocument::SubscribetoAnimation() {
  if (SubscribedtoAnimation) return;
  if (!Animations) Animations = std::make_unique<THtObjectList>();
  THtAnimationScheduler* S = HtAnimationScheduler ? HtAnimationScheduler(true) : nullptr;
  if (!S) return;
  S->RegisterDoc(this);
  SubscribedtoAnimation = true;
}

void THtDocument::UnsubscribeFromAnimation() {
  THtAnimationScheduler* S = HtAnimationScheduler ? HtAnimationScheduler(false) : nullptr;
  if (S) S->UnregisterDoc(this);
  SubscribedtoAnimation = false;
}

void THtDocument::Animate(int32_t Step) {
  if (!Animations) return;
  bool changed = false;
  bool layout = false;
  for (int32_t i = 0; i < Animations->Count();) {
    auto* A = static_cast<TAbstractAnimation*>(Animations->Get(i));
    if (A->TargetGone()) {
      // Its element went away with the tree it was in: nothing left to show.
      Animations->Delete(i);
      continue;
    }
    if (A->NextStep(Step)) {
      if (A->ChangeStyle && A->Element) {
        A->Element->fStyleCalculated = false;
        fChanged = true;
      }
      changed = true;
      layout = layout || A->NeedRecalc;
      ++i;
    } else if (A->Active()) {
      ++i;
    } else {
      Animations->Delete(i);
      changed = true;
      layout = true;
    }
  }
  if (!changed) return;
  NeedRepaint = true;
  // Style values moved: caches keyed by the stamp (subtree ink areas) renew.
  ++LayoutStamp;
  if (layout)
    NeedRecalc = true;
  else
    ResetCache();
}
