/*
 * Reads CSS transform functions into one item per kind and moves points and rectangles by the
 * translate item. Decode fills the items; X, Y and both R overloads go through TranslatePixels,
 * which asks the arguments for pixels on each call. Every stored argument carries a style pointer,
 * which SetStyle rewrites.
 */
#include "engine/style/transform.h"

#include "css/css_token_sequence.h"
#include "engine/style/style_keywords.h"

void TTransform::Decode(TCSSTokenSequence& TS) {
  while (TS.T) {
    TTransformType Kind = ttNone;
    // An unknown name ends the reading with TS still on that token; items already read stay.
    if (!ApplyKeyword(Kind, u"tt", TS.T->Name, StyleKeywords::TransformType)) return;
    TTransformItem* Target = nullptr;
    switch (Kind) {
      case ttTranslate:
        Target = &Translate;
        break;
      case ttRotate:
        Target = &Rotate;
        break;
      case ttScale:
        Target = &Scale;
        break;
      case ttMatrix:
        Target = &Matrix;
        break;
      default:
        break;  // skew and none: arguments are read past and dropped
    }
    if (Target) Target->TransformType = Kind;
    TS.Next(1);  // the opening parenthesis
    // Comma-separated arguments up to the closing parenthesis.
    while (TS.Next(1) && TS.T->CType != ctClosePar) {
      if (Target) {
        TMeasure M;
        M.Style = Style;
        M.Reset();
        if (TS.T->CType == ctDimension && TS.T->MUnit == muUnknown)
          M.SetValue(TS.T->AsFloat);  // an angle ("45deg") is kept as its number
        else
          M.Decode(TS);
        Target->Values.push_back(M);
      }
      // In translate(10px, 20px) this steps from 10px to the comma and the loop condition steps on
      // to 20px; the next step meets the parenthesis and stops.
      if (!TS.Next(1) || TS.T->CType == ctClosePar) break;
    }
    TS.Next(1);  // past the closing parenthesis
  }
}

int32_t TTransform::TranslatePixels(size_t i) {
  // A missing argument counts as 0, so translate(10px) moves x only.
  if (Translate.TransformType != ttTranslate || Translate.Values.size() <= i) return 0;
  return Translate.Values[i].GetPixels();
}

float TTransform::X(float ax, float ay) {
  return ax + static_cast<float>(TranslatePixels(0));
}
float TTransform::Y(float ax, float ay) {
  return ay + static_cast<float>(TranslatePixels(1));
}

TRect TTransform::R(const TRect& AR) {
  int32_t dx = TranslatePixels(0), dy = TranslatePixels(1);
  return TRect{AR.Left + dx, AR.Top + dy, AR.Right + dx, AR.Bottom + dy};
}

TRectF TTransform::R(const TRectF& AR) {
  float dx = static_cast<float>(TranslatePixels(0)), dy = static_cast<float>(TranslatePixels(1));
  return TRectF{AR.Left + dx, AR.Top + dy, AR.Right + dx, AR.Bottom + dy};
}

bool TTransform::Same(const TTransform* T) const {
  return Translate.TransformType == T->Translate.TransformType &&
         Rotate.TransformType == T->Rotate.TransformType &&
         Scale.TransformType == T->Scale.TransformType;
}

void TTransform::Assign(const TTransform& T) {
  Translate = T.Translate;
  Rotate = T.Rotate;
  Scale = T.Scale;
  Matrix = T.Matrix;
  // The copied arguments may carry T's style pointer; Style itself was not copied, so this points
  // them to this transform's own.
  SetStyle(Style);
}

void TTransform::SetStyle(TElementStyle* AStyle) {
  Style = AStyle;
  for (TTransformItem* I : {&Translate, &Rotate, &Scale, &Matrix})
    for (TMeasure& M : I->Values) {
      // The style is set before Reset, as Decode does for a new argument.
      M.Style = AStyle;
      M.Reset();
    }
}
