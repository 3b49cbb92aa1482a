// Transitions: when a style resolution changes a property named in the style's
// "transition" declarations, the property moves from its previous value to the
// new one through an animation held by the document, instead of jumping.
#include "animation/style_transitions.h"

#include <cmath>

#include "animation/animated_property.h"
#include "engine/dom/document.h"
#include "engine/dom/element.h"

namespace {

TTransition* FindTransition(TElementStyle& S, const std::u16string& Name) {
  if (!S.Transitions) return nullptr;
  int32_t Index;
  if (!S.Transitions->Find(Name, Index)) return nullptr;
  return static_cast<TTransition*>(S.Transitions->GetObject(Index));
}

THtDocument* DocumentOf(TElementStyle& S) {
  return S.fElement ? S.fElement->GetDocument() : nullptr;
}

// The running animation that writes Target, or null.
TAnimatedProperty* RunningOn(THtDocument* Doc, const void* Target) {
  if (!Doc->Animations) return nullptr;
  for (TObject* O : *Doc->Animations) {
    auto* A = dynamic_cast<TAnimatedProperty*>(O);
    if (A && A->Target() == Target && A->Active()) return A;
  }
  return nullptr;
}

// One field has one animation: a new one replaces the one still running, so an
// older, slower animation can never overwrite the newer one's values (leaving
// before the end would otherwise end at the hover value).
void StopAnimationsOf(THtDocument* Doc, const void* Target) {
  if (!Doc->Animations) return;
  for (int32_t i = Doc->Animations->Count() - 1; i >= 0; --i) {
    auto* A = dynamic_cast<TAnimatedProperty*>(Doc->Animations->Get(i));
    if (A && A->Target() == Target) Doc->Animations->Delete(i);
  }
}

template <class TAnim>
void Launch(TElementStyle& S, THtDocument* Doc, TTransition* T, TAnim* A, bool NeedRecalc,
            bool ChangeStyle) {
  A->Element = S.fElement;
  A->NeedRecalc = NeedRecalc;
  A->ChangeStyle = ChangeStyle;
  A->GuardWith(T->Owner());
  Doc->AddAnimation(A);
}

enum TStartResult : uint8_t { srNone, srStarted, srKeepOld };

// The common part of every float transition of field Key from Old to New:
// srKeepOld when the change is too small to animate or an animation already
// runs towards New (the caller then keeps the value reached so far).
TStartResult StartFloat(TElementStyle& S, const std::u16string& Name, float* Key, float Old,
                        float New, TFloatSetter Setter, bool NeedRecalc, bool ChangeStyle) {
  TTransition* T = FindTransition(S, Name);
  THtDocument* Doc = DocumentOf(S);
  if (!T || !Doc) return srNone;
  if (std::fabs(New - Old) <= 0.01f) return srKeepOld;
  // A restyle while an animation runs towards the same value (another
  // property's animation restyles every tick) must not start it over.
  if (auto* Running = dynamic_cast<TAnimatedFloat*>(RunningOn(Doc, Key));
      Running && std::fabs(Running->EndValue - New) <= 0.01f)
    return srKeepOld;
  StopAnimationsOf(Doc, Key);
  T->Float = New;
  auto* A = new TAnimatedFloat();
  A->Setter = std::move(Setter);
  A->Start(Old, New, T->Time, Key);
  Launch(S, Doc, T, A, NeedRecalc, ChangeStyle);
  return srStarted;
}

// A length: animated as a raw number in the new value's unit. An auto end
// counts as Def (the content height for "height"); without one the change is
// not animated.
void TransitionMeasure(TElementStyle& S, TMeasure& M, TMeasure& OldM, const std::u16string& Name,
                       float Def = -1) {
  if (M.Auto() == OldM.Auto() && (M.Auto() || M.fValue == OldM.fValue)) return;
  const float New = M.Auto() ? Def : M.fValue;
  const float Old = OldM.Auto() ? Def : OldM.fValue;
  if (New < 0 && M.Auto()) return;
  if (Old < 0 && OldM.Auto()) return;
  TMeasure* Field = &M;
  const bool ToAuto = M.Auto();
  // Ending at auto puts auto back, so the element follows its content again.
  auto Setter = [Field, ToAuto, New](float v) {
    if (ToAuto && v == New)
      Field->SetAuto(true);
    else
      Field->SetValue(v);
  };
  if (StartFloat(S, Name, &M.fValue, Old, New, Setter, true, false) == srKeepOld && !M.Auto() &&
      !OldM.Auto())
    M.SetValue(OldM.fValue);
}

void ApplyShadowTransitions(TElementStyle& S, TElementStyle& Old) {
  if (!S.BoxShadow) return;
  if (Old.BoxShadow && Old.BoxShadow->Opacity == 1 && S.BoxShadow->Opacity == 0) {
    // The shadow went away: keep its look and fade it out in place.
    S.BoxShadow->Assign(Old.BoxShadow.get());
    S.BoxShadow->Opacity = 0;
  }
  if (!Old.BoxShadow) {
    // A shadow that appears fades in from nothing.
    TElementShadow* E = Old.CreateBoxShadow();
    E->Opacity = 0;
    E->Color = 0;
  }
  TElementStyle* P = &S;
  S.SetFloat(
      &S.BoxShadow->Opacity, &Old.BoxShadow->Opacity, u"box-shadow",
      [P](float v) {
        if (P->BoxShadow) P->BoxShadow->Opacity = v;
      },
      false, false);
  S.SetColor(
      &S.BoxShadow->Color, &Old.BoxShadow->Color, u"box-shadow",
      [P](uint32_t c) {
        if (P->BoxShadow) P->BoxShadow->Color = c;
      },
      false, false);
}

void ApplyStyleTransitions(TElementStyle& S) {
  TElementStyle& Old = *S.Old;
  TElement* E = S.fElement;
  TElementStyle* P = &S;
  TransitionMeasure(S, S.Width, Old.Width, u"width");
  TransitionMeasure(S, S.Height, Old.Height, u"height",
                    E ? static_cast<float>(E->ContentHeight) : -1);
  TransitionMeasure(S, S.MaxHeight, Old.MaxHeight, u"max-height");
  TransitionMeasure(S, S.Left, Old.Left, u"left");
  TransitionMeasure(S, S.Top, Old.Top, u"top");
  S.SetFloat(
      &S.fOpacity, &Old.fOpacity, u"opacity", [P](float v) { P->SetOpacity(v); }, false, false);
  S.SetFloat(
      &S.Zoom, &Old.Zoom, u"zoom", [P](float v) { P->SetZoom(v); }, true, false);
  ApplyShadowTransitions(S, Old);
  S.SetColor(&S.Background.Color, &Old.Background.Color, u"background-color", nullptr, false,
             false);
  S.SetColor(&S.fTextColor, &Old.fTextColor, u"color", nullptr, false, true);
  S.SetColor(
      &S.fBorderColor, &Old.fBorderColor, u"border-color",
      [P](uint32_t c) { P->SetBorderColor(c); }, false, false);
  if (S.TextShadow && Old.TextShadow) {
    // The text shadow object is replaced when a restyle drops it, so the
    // animation writes through the style rather than a remembered address.
    S.SetColor(
        &S.TextShadow->Color, &Old.TextShadow->Color, u"text-shadow",
        [P](uint32_t c) {
          if (P->TextShadow) P->TextShadow->Color = c;
        },
        false, false);
  }
}

}  // namespace

void TElementStyle::SetFloat(float* P, float* OldP, const std::u16string& PropName,
                             TFloatSetter Setter, bool NeedRecalc, bool ChangeStyle, float DefNew,
                             float DefOld) {
  if (*P == *OldP) return;
  const float New = *P == -1 ? DefNew : *P;
  const float Old = *OldP == -1 ? DefOld : *OldP;
  if (StartFloat(*this, PropName, P, Old, New, std::move(Setter), NeedRecalc, ChangeStyle) ==
      srKeepOld)
    *P = *OldP;
}

void TElementStyle::SetColor(uint32_t* P, uint32_t* OldP, const std::u16string& PropName,
                             TColorSetter Setter, bool NeedRecalc, bool ChangeStyle) {
  if (*P == *OldP) return;
  TTransition* T = FindTransition(*this, PropName);
  THtDocument* Doc = DocumentOf(*this);
  if (!T || !Doc) return;
  if (*P == T->Color) {
    // Already on its way there: keep the colour reached, the animation goes on.
    *P = *OldP;
    return;
  }
  StopAnimationsOf(Doc, P);
  T->Color = *P;
  auto* A = new TAnimatedColor();
  A->Setter = std::move(Setter);
  A->Start(*OldP, *P, T->Time, P);
  Launch(*this, Doc, T, A, NeedRecalc, ChangeStyle);
}

void HtInstallTransitions() {
  TElementStyle::TransitionHandler = ApplyStyleTransitions;
}
