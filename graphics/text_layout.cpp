/*
 * Holds the properties of one text and caches its measured size. Setters ignore an equal value and
 * otherwise call Touch, which raises the revision and, for properties that may affect the layout,
 * discards the measurement. TextRect measures again on demand and applies position and alignment,
 * and TextWidth and TextHeight take their results from it.
 */
#include "graphics/text_layout.h"

void TTextLayout::Touch(bool Relayout) {
  ++fRevision;
  if (Relayout) {
    fMeasured = false;
    Invalidate();
  }
}

void TTextLayout::SetText(const std::u16string& Value) {
  if (fText == Value) return;
  fText = Value;
  Touch(true);
}

void TTextLayout::SetFont(const TFont& Value) {
  if (fFont == Value) return;
  fFont = Value;
  Touch(true);
}

void TTextLayout::SetColor(uint32_t Value) {
  if (fColor == Value) return;
  fColor = Value;
  Touch(false);
}

void TTextLayout::SetTopLeft(const TPointF& Value) {
  if (fTopLeft == Value) return;
  fTopLeft = Value;
  // Position and alignment are applied afresh in each TextRect call, so the cached size stays
  // valid.
  Touch(false);
}

void TTextLayout::SetMaxSize(const TPointF& Value) {
  if (fMaxSize == Value) return;
  fMaxSize = Value;
  Touch(true);
}

void TTextLayout::SetWordWrap(bool Value) {
  if (fWordWrap == Value) return;
  fWordWrap = Value;
  Touch(true);
}

void TTextLayout::SetHorizontalAlign(TTextLayoutAlign Value) {
  if (fHorizontalAlign == Value) return;
  fHorizontalAlign = Value;
  Touch(false);
}

void TTextLayout::SetVerticalAlign(TTextLayoutAlign Value) {
  if (fVerticalAlign == Value) return;
  fVerticalAlign = Value;
  Touch(false);
}

void TTextLayout::SetRightToLeft(bool Value) {
  if (fRightToLeft == Value) return;
  fRightToLeft = Value;
  Touch(true);
}

// Going through the setters means that equal properties cost nothing: assigning an identical
// layout keeps both the revision and the measurement.
void TTextLayout::Assign(const TTextLayout& Source) {
  SetText(Source.fText);
  SetFont(Source.fFont);
  SetColor(Source.fColor);
  SetTopLeft(Source.fTopLeft);
  SetMaxSize(Source.fMaxSize);
  SetWordWrap(Source.fWordWrap);
  SetHorizontalAlign(Source.fHorizontalAlign);
  SetVerticalAlign(Source.fVerticalAlign);
  SetRightToLeft(Source.fRightToLeft);
}

void TTextLayout::Measure(float& Width, float& Height) {
  // An estimate from the character count alone, ignoring wrapping and maximum size: 10 UTF-16
  // units at size 12 give 60 x 16.
  Width = static_cast<float>(fText.size()) * fFont.Size * 0.5f;
  Height = fFont.Size * 4.0f / 3.0f;
}

TRectF TTextLayout::TextRect() {
  if (!fMeasured) {
    Measure(fWidth, fHeight);
    fMeasured = true;
  }
  // With room 100 and size 60, centring shifts by 20 and trailing by 40. Text larger than the room
  // gets a negative shift, so with room 0 it is centred on fTopLeft or ends there.
  auto offset = [](TTextLayoutAlign a, float room, float size) {
    switch (a) {
      case tlaCenter:
        return (room - size) / 2;
      case tlaTrailing:
        return room - size;
      default:
        return 0.0f;
    }
  };
  const float x = fTopLeft.X + offset(fHorizontalAlign, fMaxSize.X, fWidth);
  const float y = fTopLeft.Y + offset(fVerticalAlign, fMaxSize.Y, fHeight);
  return TRectF{x, y, x + fWidth, y + fHeight};
}

float TTextLayout::TextWidth() {
  return TextRect().Width();
}

float TTextLayout::TextHeight() {
  return TextRect().Height();
}
