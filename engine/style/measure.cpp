#include "engine/style/measure.h"

#include <cmath>
#include <limits>

#include "css/css_token_sequence.h"
#include "graphics/geometry.h"
#include "engine/style/element_style.h"
#include "utils/str_utils.h"

namespace {

// Whole pixels, rounded half to even; huge values saturate instead of
// overflowing the integer.
int32_t ToPixels(double x) {
  return RoundToInt(x);
}

// Font sizes in pixels already include their own style's zoom, so an em or rem
// multiplies by the zoom only where it differs from the zoom of its base.
double ZoomRatio(float z, float BaseZoom) {
  return BaseZoom != 0 ? z / BaseZoom : z;
}

}  // namespace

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
  Flags.Exclude(mfAuto);
  SetMUnit(muPX);
}

int32_t TMeasure::GetPixels() {
  if (GetAuto()) return 0;
  bool Volatile = fMUnit == muPercent || fMUnit == muVW || fMUnit == muVH;
  if (!Volatile && xPixels != MeasureNotComputed) return xPixels;

  const double z = Style ? Style->Zoom : 1.0;
  const double DPI = Style ? Style->SurfaceDPI() : 96;
  const double v = fValue;
  double x = 0;
  switch (fMUnit) {
    case muPX:
      x = z == 1.0 ? v : v * z;
      break;
    case muPercent:
      // A line height in % is of the element's own font size; other bases are
      // already in device pixels, so no zoom here.
      if (Style && this == &Style->LineHeight)
        x = Style->FontSize.GetPixels() * v / 100;
      else
        x = Parent ? v * *Parent / 100 : 0;
      break;
    case muIN:
      x = z * v * DPI;
      break;
    case muMM:
      x = z * v * DPI / 25.4;
      break;
    case muPt:
      x = z * v * DPI / 72;
      break;
    case muCM:
      x = z * v * DPI / 2.54;
      break;
    case muPC:
      x = z * v * DPI / 6;
      break;
    case muEM:
    case muCH: {
      // The advance of "0" is about half an em in text faces.
      const double em = fMUnit == muCH ? v / 2 : v;
      if (!Style) {
        x = em * static_cast<double>(InitialFontPixels);
      } else if (this == &Style->FontSize) {
        // The own font size in em is relative to the parent element's font.
        // Without a parent element it is relative to the initial font size.
        TElementStyle* PS = Style->ParentStyle();
        x = PS ? PS->FontSize.GetPixels() * em * ZoomRatio(Style->Zoom, PS->Zoom)
               : static_cast<double>(InitialFontPixels) * em * z;
      } else {
        x = Style->FontSize.GetPixels() * em;
      }
      break;
    }
    case muEX:
      x = z * v * 11;
      break;
    case muUnknown:
      x = 0;
      break;
    case muREM: {
      TElementStyle* RS = Style ? Style->RootStyle() : nullptr;
      if (!RS)
        x = v * static_cast<double>(InitialFontPixels) * z;
      else if (this == &RS->FontSize)
        x = static_cast<double>(InitialFontPixels) * v * z;  // nothing above the root to refer to
      else
        x = RS->FontSize.GetPixels() * v * ZoomRatio(Style->Zoom, RS->Zoom);
      break;
    }
    case muVW:
      x = Style ? z * v * Style->ViewRect().Width() / 100 : 0;
      break;
    case muVH:
      x = Style ? z * v * Style->ViewRect().Height() / 100 : 0;
      break;
    case muMS:
    case muS:
      x = v;
      break;
  }
  const int32_t Pixels = ToPixels(x);
  if (Pixels > MeasureNotComputed && Pixels <= INT16_MAX) xPixels = static_cast<int16_t>(Pixels);
  return Pixels;
}

float TMeasure::FPixels() const {
  if (GetAuto()) return 0;
  const double z = Style ? Style->Zoom : 1.0;
  const double DPI = Style ? Style->SurfaceDPI() : 96;
  const double v = fValue;
  switch (fMUnit) {
    case muPX:
      return static_cast<float>(z * v);
    case muPercent:
      return Parent ? static_cast<float>(v * *Parent / 100) : 0;
    case muIN:
      return static_cast<float>(z * v * DPI);
    case muMM:
      return static_cast<float>(z * v * DPI / 25.4);
    case muPt:
      return static_cast<float>(z * v * DPI / 72);
    case muCM:
      return static_cast<float>(z * v * DPI / 2.54);
    case muPC:
      return static_cast<float>(z * v * DPI / 6);
    case muEM:
      return static_cast<float>(z * v * 14);
    case muEX:
      return static_cast<float>(z * v * 11);
    case muCH:
      return static_cast<float>(z * v * 7);
    case muUnknown:
      return 0;
    case muREM: {
      TElementStyle* RS = Style ? Style->RootStyle() : nullptr;
      if (!RS) return static_cast<float>(v * static_cast<double>(InitialFontPixels) * z);
      if (this == &RS->FontSize)
        return static_cast<float>(static_cast<double>(InitialFontPixels) * v * z);
      return static_cast<float>(RS->FontSize.GetPixels() * v * ZoomRatio(Style->Zoom, RS->Zoom));
    }
    case muVW:
      return Style ? static_cast<float>(z * v * Style->ViewRect().Width() / 100) : 0;
    case muVH:
      return Style ? static_cast<float>(z * v * Style->ViewRect().Height() / 100) : 0;
    case muMS:
    case muS:
      return 0;
  }
  return 0;
}

void TMeasure::Parse(std::u16string_view s) {
  Reset();
  if (s.empty()) return;
  if (s == u"auto") {
    Flags.Include(mfAuto);
    return;
  }
  Flags.Exclude(mfAuto);
  if (s == u"inherit") {
    Flags.Include(mfInherit);
    return;
  }
  Flags.Exclude(mfInherit);

  size_t n = 0;
  while (n < s.size() && (s[n] == u'-' || s[n] == u'.' || (s[n] >= u'0' && s[n] <= u'9'))) ++n;
  SetValue(static_cast<float>(iStrtoFloat(s.substr(0, n))));

  char16_t c1 = n < s.size() ? s[n] : 0;
  char16_t c2 = n + 1 < s.size() ? s[n + 1] : 0;
  switch (c1) {
    case u'%':
      SetMUnit(muPercent);
      break;
    case u'c':
      if (c2 == u'm') SetMUnit(muCM);
      break;
    case u'e':
      if (c2 == u'm')
        SetMUnit(muEM);
      else if (c2 == u'x')
        SetMUnit(muEX);
      break;
    case u'i':
      if (c2 == u'n') SetMUnit(muIN);
      break;
    case u'm':
      if (c2 == u'm') SetMUnit(muMM);
      break;
    case u'p':
      if (c2 == u'x')
        SetMUnit(muPX);
      else if (c2 == u't')
        SetMUnit(muPt);
      else if (c2 == u'c')
        SetMUnit(muPC);
      break;
    case u'r':
      SetMUnit(muREM);
      break;
    case u's':
      SetMUnit(muS);
      break;
    case u'v':
      if (c2 == u'w')
        SetMUnit(muVW);
      else if (c2 == u'h')
        SetMUnit(muVH);
      break;
    default:
      break;
  }
  Flags.Exclude(mfAuto);
}

void TMeasure::Decode(TCSSTokenSequence& TS) {
  // A value that is not a length this engine reads (an unknown unit or
  // keyword, calc()) leaves the measure as the earlier declarations made it.
  const TCSSToken* T = TS.T;
  if (!T) return;
  switch (T->CType) {
    case ctIdent:
      // "none" is the no-limit value of max-width and max-height.
      if (SameTextAscii(T->Name, u"auto") || SameTextAscii(T->Name, u"none")) {
        SetValue(-1);
        Flags.Exclude(mfInherit);
        Flags.Include(mfAuto);
      } else if (SameTextAscii(T->Name, u"inherit")) {
        Flags.Exclude(mfAuto);
        Flags.Include(mfInherit);
      }
      return;
    case ctNumber:
      SetMUnit(muPX);
      break;
    case ctPercentage:
      SetMUnit(muPercent);
      break;
    case ctDimension:
      if (T->MUnit == muUnknown) return;
      SetMUnit(T->MUnit);
      break;
    default:
      return;
  }
  Flags.Exclude(mfAuto);
  Flags.Exclude(mfInherit);
  SetValue(T->AsFloat);
}

bool CompareMeasures(const TMeasure* first, const TMeasure* end, const TMeasure* other) {
  for (; first != end; ++first, ++other)
    if (first->fValue != other->fValue) return false;
  return true;
}
