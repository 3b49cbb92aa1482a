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

// The axis a position keyword belongs to: 'x' (left, right), 'y' (top,
// bottom), 'c' (center, either axis), or 0 when T is not one; Pct its place.
char PositionKeyword(const TCSSToken& T, float& Pct) {
  if (T.CType != ctIdent) return 0;
  static constexpr struct {
    std::u16string_view Name;
    char Axis;
    float Pct;
  } Keywords[] = {{u"left", 'x', 0},
                  {u"right", 'x', 100},
                  {u"top", 'y', 0},
                  {u"bottom", 'y', 100},
                  {u"center", 'c', 50}};
  for (const auto& K : Keywords)
    if (SameTextAscii(T.Name, K.Name)) {
      Pct = K.Pct;
      return K.Axis;
    }
  return 0;
}

// A length or percentage a position accepts (a bare number only when 0).
bool PositionLength(const TCSSToken& T) {
  if (T.CType == ctNumber) return T.AsFloat == 0;
  if (T.CType == ctPercentage) return true;
  return T.CType == ctDimension && T.MUnit != muUnknown && T.MUnit != muMS && T.MUnit != muS;
}

void SetPercent(TMeasure& M, float Pct) {
  M.Flags = TMeasureFlags();
  M.fValue = Pct;
  M.fMUnit = muPercent;
  M.Reset();
}

void SetLength(TMeasure& M, const TCSSToken& T) {
  M.Flags = TMeasureFlags();
  M.fValue = T.AsFloat;
  M.fMUnit = T.CType == ctPercentage ? muPercent : T.CType == ctNumber ? muPX : T.MUnit;
  M.Reset();
}

// One or two position values into X and Y. Two keywords may come in either
// order; with a length among them the first value is horizontal.
bool ReadPosition(const TCSSToken* const* V, int32_t n, TMeasure& X, TMeasure& Y) {
  if (n < 1 || n > 2) return false;
  float P[2] = {0, 0};
  char A[2] = {0, 0};
  for (int32_t i = 0; i < n; ++i) {
    A[i] = PositionKeyword(*V[i], P[i]);
    if (!A[i] && !PositionLength(*V[i])) return false;
  }
  if (n == 1) {
    if (A[0] == 'y') {
      SetPercent(X, 50);
      SetPercent(Y, P[0]);
    } else {
      if (A[0])
        SetPercent(X, P[0]);
      else
        SetLength(X, *V[0]);
      SetPercent(Y, 50);
    }
    return true;
  }
  // Two keywords written vertical first ("top left", "top center") swap.
  const bool Swap = A[0] && A[1] && (A[0] == 'y' || A[1] == 'x');
  const int32_t xi = Swap ? 1 : 0, yi = Swap ? 0 : 1;
  if (A[xi] == 'y' || A[yi] == 'x') return false;  // "left right", "top bottom"
  if (A[xi])
    SetPercent(X, P[xi]);
  else
    SetLength(X, *V[xi]);
  if (A[yi])
    SetPercent(Y, P[yi]);
  else
    SetLength(Y, *V[yi]);
  return true;
}

}  // namespace

bool TElementBackground::ParsePosition(TCSSTokenSequence& TS) {
  const TCSSToken* V[2];
  int32_t n = 0;
  for (; TS.T; TS.Next(1)) {
    if (n == 2) return false;
    V[n++] = TS.T;
  }
  TMeasure X = PosX, Y = PosY;
  if (!ReadPosition(V, n, X, Y)) return false;
  PosX = X;
  PosY = Y;
  return true;
}

void TElementBackground::Parse(TCSSTokenSequence& TS) {
  if (!TS.T) return;
  if (!TS.T->Name.empty() && TS.T->Name[0] == u'-') return;  // vendor-prefixed value
  Gradient.Colors.clear();
  std::vector<const TCSSToken*> Position;  // the position's values, wherever they stand
  bool HadPosition = false;
  while (TS.T) {
    TCSSToken& T = *TS.T;
    float Pct;
    if (PositionKeyword(T, Pct) || PositionLength(T)) {
      // A position is one run of values: a second run is not a position.
      if (HadPosition && Position.empty()) return;
      Position.push_back(&T);
      TS.Next(1);
      continue;
    }
    if (!Position.empty()) {
      HadPosition = true;
      if (!ReadPosition(Position.data(), static_cast<int32_t>(Position.size()), PosX, PosY)) return;
      Position.clear();
    }
    switch (T.CType) {
      case ctIdent:
        if (ApplyKeyword(BgRepeat, u"br", T.Name, StyleKeywords::BackgroundRepeat)) break;
        if (ApplyKeyword(Origin, u"bo", T.Name, StyleKeywords::BackgroundOrigin)) break;
        if (ApplyKeyword(Attachment, u"ba", T.Name, StyleKeywords::BackgroundAttachment)) break;
        if (SameTextAscii(T.Name, u"none")) {
          Image.clear();
          break;
        }
        if (SameTextAscii(T.Name, u"transparent")) {
          Color = NoColor;
          break;
        }
        TS.ReadColor(Color);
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
  if (!Position.empty())
    ReadPosition(Position.data(), static_cast<int32_t>(Position.size()), PosX, PosY);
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
  CopyPosition(B);
}

void TElementBackground::CopyPosition(const TElementBackground& B) {
  // Value, unit and flags only: each side keeps its own style context.
  for (auto [D, S] : {std::pair{&PosX, &B.PosX}, std::pair{&PosY, &B.PosY}}) {
    D->fValue = S->fValue;
    D->fMUnit = S->fMUnit;
    D->Flags = S->Flags;
    D->Reset();
  }
}
