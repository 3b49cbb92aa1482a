/*
 * Reads shadow values token by token into three lengths, a colour and an opacity, and compares or
 * copies the result. The lengths resolve against the style they are bound to, so the constructor
 * binds them before anything is parsed. Both parsers stop at the first missing part and leave the
 * later lengths as they were.
 */
#include "engine/style/element_shadow.h"

#include "css/css_token_sequence.h"

TElementShadow::TElementShadow(TElementStyle* AStyle) {
  SetStyle(AStyle);
}

void TElementShadow::SetStyle(TElementStyle* AStyle) {
  HOffset.Style = AStyle;
  VOffset.Style = AStyle;
  Blur.Style = AStyle;
}

void TElementShadow::Parse(TCSSTokenSequence& TS) {
  HOffset.Decode(TS);
  if (TS.Next(1)) {
    VOffset.Decode(TS);
    if (TS.Next(1)) {
      Blur.Decode(TS);
      if (TS.Next(1)) TS.ReadColor(Color);
    }
  }
  Opacity = 1.0f;
}

void TElementShadow::ParseTextShadow(TCSSTokenSequence& TS) {
  if (!TS.T) return;
  TCSSTokenType k = TS.T->CType;
  // A token of one of these types is read as the colour; otherwise the first token is already the
  // h-offset.
  if (k == ctIdent || k == ctHash || k == ctFunction) {
    TS.ReadColor(Color);
    if (!TS.Next(1)) return;
  }
  HOffset.Decode(TS);
  if (TS.Next(1)) {
    VOffset.Decode(TS);
    if (TS.Next(1)) Blur.Decode(TS);
  }
}

bool TElementShadow::NoShadow() const {
  return HOffset.fValue == 0 && VOffset.fValue == 0 && Blur.fValue == 0 && Opacity == 0;
}

bool TElementShadow::Same(const TElementShadow* ES) const {
  if (ES->Color == 0) return true;
  return Color == ES->Color && HOffset.fValue == ES->HOffset.fValue &&
         VOffset.fValue == ES->VOffset.fValue && Blur.fValue == ES->Blur.fValue &&
         Opacity == ES->Opacity;
}

void TElementShadow::Assign(TElementShadow* ES) {
  TMeasure* Own[3] = {&HOffset, &VOffset, &Blur};
  TMeasure* Theirs[3] = {&ES->HOffset, &ES->VOffset, &ES->Blur};
  for (int i = 0; i < 3; ++i) {
    // Resolved before this field is overwritten, so passing the shadow itself also works.
    int32_t px = Theirs[i]->GetPixels();
    Own[i]->Flags = TMeasureFlags();
    Own[i]->fValue = static_cast<float>(px);
    Own[i]->fMUnit = muPX;
    Own[i]->Parent = nullptr;
    Own[i]->Reset();
  }
  Color = ES->Color;
  Opacity = ES->Opacity;
}
