#include "engine/style/element_background.h"

#include <cmath>

#include "css/css_token_sequence.h"
#include "engine/style/style_keywords.h"
#include "utils/str_utils.h"

namespace {

bool StartsWithAscii(std::u16string_view s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && SameTextAscii(s.substr(0, prefix.size()), prefix);
}

uint32_t WithAlpha(uint32_t Color, double Alpha) {
  double a = std::nearbyint(Alpha);
  if (!(a >= 0)) a = 0;  // also NaN
  if (a > 255) a = 255;
  return (static_cast<uint32_t>(a) << 24) | (Color & 0x00FFFFFFu);
}

// Reads a linear-gradient( ... ) starting on its function token; false when the
// value ends before the first argument.
bool ParseGradient(TCSSTokenSequence& TS, THtGradient& G) {
  if (!TS.Next(2)) return false;
  ApplyKeyword(G.Start, u"gs", TS.T->Name, StyleKeywords::GradientStart);
  TS.Next(1);
  while (TS.T) {
    TCSSToken& T = *TS.T;
    switch (T.CType) {
      case ctIdent:
      case ctHash:
      case ctFunction: {
        uint32_t c = 0;
        if (TS.ReadColor(c)) {
          TGradientStop Stop;
          Stop.Pos.fMUnit = muPercent;
          Stop.Pos.fValue = G.Colors.empty() ? 0 : 100;
          Stop.Pos.Reset();
          Stop.Color = c;
          G.Colors.push_back(Stop);
        }
        break;
      }
      case ctPercentage:
      case ctDimension:
        if (!G.Colors.empty()) G.Colors.back().Pos.Decode(TS);
        break;
      case ctClosePar:
        return true;
      default:
        break;
    }
    TS.Next(1);
  }
  return true;
}

// Steps over the arguments of the function on the current token, leaving the
// sequence on its closing parenthesis (nested parentheses included).
void SkipFunction(TCSSTokenSequence& TS) {
  int32_t Depth = 0;
  while (TS.Next(1)) {
    if (TS.T->CType == ctOpenPar) {
      ++Depth;
    } else if (TS.T->CType == ctClosePar) {
      if (--Depth <= 0) return;
    }
  }
}

}  // namespace

void TElementBackground::Parse(TCSSTokenSequence& TS) {
  if (!TS.T) return;
  if (!TS.T->Name.empty() && TS.T->Name[0] == u'-') return;  // vendor-prefixed value
  Gradient.Colors.clear();
  while (TS.T) {
    TCSSToken& T = *TS.T;
    switch (T.CType) {
      case ctIdent:
        if (ApplyKeyword(BgRepeat, u"br", T.Name, StyleKeywords::BackgroundRepeat)) break;
        if (ApplyKeyword(Origin, u"bo", T.Name, StyleKeywords::BackgroundOrigin)) break;
        if (ApplyKeyword(Attachment, u"ba", T.Name, StyleKeywords::BackgroundAttachment)) break;
        if (T.Name != u"center") TS.ReadColor(Color);
        break;
      case ctHash:
        TS.ReadColor(Color);
        break;
      case ctURI:
        Image = T.Name;
        break;
      case ctFunction:
        if (SameTextAscii(T.Name, u"linear-gradient")) {
          if (!ParseGradient(TS, Gradient)) return;
        } else if (SameTextAscii(T.Name, u"blur")) {
          if (!TS.Next(2)) return;
          Blur = TS.T->AsFloat;
        } else if (StartsWithAscii(T.Name, u"rgb")) {
          TS.ReadColor(Color);
        } else {
          SkipFunction(TS);
        }
        break;
      default:
        break;
    }
    if (!TS.T) break;
    TS.Next(1);
  }
}

bool TElementBackground::Present() const {
  return (Color != NoColor && (Color >> 24) != 0) || !Gradient.Colors.empty() || !Image.empty();
}

TBrush TElementBackground::CreateColorBrush(float Opacity) const {
  uint32_t c = Color;
  if (Opacity != 1.0f) c = WithAlpha(c, static_cast<double>(Opacity) * 255);
  return TBrush(c);
}

void TElementBackground::Assign(const TElementBackground& B) {
  Color = B.Color;
  Image = B.Image;
  Gradient = B.Gradient;
  BgRepeat = B.BgRepeat;
  Origin = B.Origin;
  Attachment = B.Attachment;
  Blur = B.Blur;
}
