// TElementStyle::DoApplyValue: the property table and the shorthand decoders.
#include <algorithm>
#include <array>
#include <cmath>

#include "css/css_token_sequence.h"
#include "engine/style/element_style.h"
#include "engine/style/generated_content.h"
#include "engine/style/property_copy.h"
#include "engine/style/style_keywords.h"
#include "utils/str_utils.h"

namespace {

namespace K = StyleKeywords;

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool IsLength(const TCSSToken& T) {
  return T.CType == ctNumber || T.CType == ctPercentage || T.CType == ctDimension;
}

// Copies a side's value, unit and flags into another side. The target keeps its
// own context and percentage base: a horizontal side stays relative to the
// width even when it copies a vertical one.
void CopyMeasureValue(TMeasure& Dst, const TMeasure& Src) {
  Dst.fValue = Src.fValue;
  Dst.fMUnit = Src.fMUnit;
  Dst.Flags = Src.Flags;
  Dst.Reset();
}

// The CSS rule for sides that were not given (n values read, top/right/bottom/left):
// left := right, bottom := top, and with one value right := left := top.
template <class T, class Copy>
void FillMissingSides(int32_t n, std::array<T*, 4> S, Copy copy) {
  if (n < 4) copy(*S[3], *S[1]);
  if (n < 3) copy(*S[2], *S[0]);
  if (n < 2) {
    copy(*S[1], *S[0]);
    copy(*S[3], *S[0]);
  }
}

void CopyValue(TMeasure& D, const TMeasure& S) {
  CopyMeasureValue(D, S);
}

// All value tokens' texts joined by single blanks.
std::u16string JoinTokens(TCSSTokenSequence& TS) {
  std::u16string s;
  for (; TS.T; TS.Next(1)) {
    if (!s.empty()) s += u' ';
    s += TS.T->Name;
  }
  return s;
}

// The text before the first comma, leading commas skipped, without the blanks
// that joining put around it.
std::u16string BeforeComma(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u',') ++i;
  size_t j = s.find(u',', i);
  return Trim(s.substr(i, j == std::u16string_view::npos ? std::u16string_view::npos : j - i));
}

bool IsHexDigits(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  });
}

// A colour CSS accepts: a known name ("transparent" in any case), #rgb,
// #rrggbb (and the #aarrggbb the engine has always read) or rgb()/rgba().
// Anything else is no colour, so the declaration keeps what it had.
bool ReadCSSColor(TCSSTokenSequence& TS, uint32_t& Color) {
  const TCSSToken& T = *TS.T;
  if (T.CType == ctIdent && SameTextAscii(T.Name, u"transparent")) {
    Color = NoColor;
    return true;
  }
  if (T.CType == ctIdent && SameTextAscii(T.Name, u"none")) return false;
  if (T.CType == ctHash) {
    const size_t n = T.Name.size();
    if ((n != 3 && n != 6 && n != 8) || !IsHexDigits(T.Name)) return false;
  }
  return TS.ReadColor(Color);
}

// A value that is one colour and nothing else.
bool ReadWholeColor(TCSSTokenSequence& TS, uint32_t& Color) {
  uint32_t c;
  if (!ReadCSSColor(TS, c) || TS.Next(1)) return false;
  Color = c;
  return true;
}

// Whether a length token is one CSS accepts here: a number only when it is 0
// (a unit may not be left out), a known unit, a percentage only where the
// property takes one, a negative value only where it may be negative.
bool LengthAllowed(const TCSSToken& T, bool AllowNegative, bool AllowPercent) {
  if (!AllowNegative && T.AsFloat < 0) return false;
  switch (T.CType) {
    case ctNumber:
      return T.AsFloat == 0;
    case ctPercentage:
      return AllowPercent;
    case ctDimension:
      return T.MUnit != muUnknown && T.MUnit != muMS && T.MUnit != muS;
    default:
      return false;
  }
}

// Decodes a length into M unless CSS forbids it; "auto", "none" and "inherit"
// go through as the measure reads them. False when the value was dropped.
bool DecodeLength(TMeasure& M, TCSSTokenSequence& TS, bool AllowNegative = true,
                  bool AllowPercent = true) {
  if (IsLength(*TS.T) && !LengthAllowed(*TS.T, AllowNegative, AllowPercent)) return false;
  M.Decode(TS);
  return true;
}

// A border or outline width: thin, medium, thick (1, 3, 5 px) or a length that
// is neither negative nor a percentage. False when T is neither.
bool ReadLineWidth(TCSSTokenSequence& TS, TMeasure& M) {
  const TCSSToken& T = *TS.T;
  if (T.CType == ctIdent) {
    static constexpr std::pair<std::u16string_view, int32_t> Keywords[] = {
        {u"thin", 1}, {u"medium", 3}, {u"thick", 5}};
    for (const auto& [Name, Px] : Keywords)
      if (SameTextAscii(T.Name, Name)) {
        M.SetPixels(Px);
        return true;
      }
    return false;
  }
  if (!IsLength(T) || !LengthAllowed(T, false, false)) return false;
  M.Decode(TS);
  return true;
}

// A colour of a border or outline side: "currentColor" follows the text
// colour; names that are no colour and malformed hashes are not colours.
bool ReadLineColor(TCSSTokenSequence& TS, THtBorderStyle& B) {
  const TCSSToken& T = *TS.T;
  if (T.CType == ctIdent && SameTextAscii(T.Name, u"currentcolor")) {
    B.CurrentColor = true;
    return true;
  }
  uint32_t c = 0;
  if (!ReadCSSColor(TS, c)) return false;
  B.Color = c;
  B.CurrentColor = false;
  return true;
}

// A line style keyword (none, solid, dotted, ...) into S.
bool ReadLineStyle(const TCSSToken& T, TLineStyle& S) {
  return T.CType == ctIdent && ApplyKeyword(S, u"ls", T.Name, K::LineStyle);
}

// One border side (or the outline) from a shorthand: style, width and colour
// in any order, each at most once. Without a style keyword the side is solid;
// without a width medium; without a colour the text colour. False, with B
// unspecified, when a token is none of these.
bool DecodeBorderStyle(TCSSTokenSequence& TS, THtBorderStyle& B,
                       TLineStyle DefaultStyle = lsSolid) {
  B.Style = DefaultStyle;
  B.Width.SetPixels(3);
  B.CurrentColor = true;
  bool HaveStyle = false, HaveWidth = false, HaveColor = false;
  for (; TS.T; TS.Next(1)) {
    const TCSSToken& T = *TS.T;
    if (!HaveStyle && ReadLineStyle(T, B.Style))
      HaveStyle = true;
    else if (!HaveWidth && ReadLineWidth(TS, B.Width))
      HaveWidth = true;
    else if (!HaveColor && ReadLineColor(TS, B))
      HaveColor = true;
    else
      return false;
  }
  return true;
}

}  // namespace

// A box offset (top, right, bottom, left): one value, may be negative.
static void DecodeOffset(TMeasure& M, TCSSTokenSequence& TS) {
  if (TS.Count == 1) DecodeLength(M, TS);
}

// A size (width, height and their limits): one value, never negative.
static void DecodeSize(TMeasure& M, TCSSTokenSequence& TS) {
  if (TS.Count == 1) DecodeLength(M, TS, false);
}

void TElementStyle::DecodeMargins(const std::u16string& Name, TCSSTokenSequence& TS,
                                  TMeasure* Sides) {
  const bool IsMargin = Sides == Margin;
  const size_t BaseLen = IsMargin ? 6 : 7;  // "margin" / "padding"
  // Margins may be negative, paddings may not; neither takes a keyword but
  // "auto" (margins only) and "inherit".
  auto Valid = [IsMargin](const TCSSToken& T) {
    if (IsLength(T)) return LengthAllowed(T, IsMargin, true);
    return IsMargin && T.CType == ctIdent && SameTextAscii(T.Name, u"auto");
  };
  std::u16string_view Side = std::u16string_view(Name).substr(BaseLen);
  if (Side.empty()) {
    if (TS.Count > 4) return;
    for (int32_t i = 0; i < TS.Count; ++i)
      if (!Valid(TS.fPTokens[i])) return;
    int32_t n = 0;
    for (; TS.T && n < 4; TS.Next(1)) Sides[n++].Decode(TS);
    FillMissingSides<TMeasure>(n, {&Sides[0], &Sides[1], &Sides[2], &Sides[3]}, CopyValue);
    return;
  }
  if (TS.Count != 1 || !Valid(*TS.T)) return;
  static constexpr std::u16string_view Names[4] = {u"-top", u"-right", u"-bottom", u"-left"};
  for (int i = 0; i < 4; ++i)
    if (Side == Names[i]) Sides[i].Decode(TS);
}

void TElementStyle::DecodeBorders(const std::u16string& Name, TCSSTokenSequence& TS) {
  std::array<TMeasure*, 4> Radii = {&Border[0].Radius, &Border[1].Radius, &Border[2].Radius,
                                    &Border[3].Radius};

  if (Name == u"border-radius") {
    int32_t n = 0;
    for (; TS.T && n < 4; TS.Next(1)) Radii[n++]->Decode(TS);
    FillMissingSides(n, Radii, CopyValue);
  } else if (Name == u"border-top-left-radius") {
    Border[0].Radius.Decode(TS);
  } else if (Name == u"border-top-right-radius") {
    Border[1].Radius.Decode(TS);
  } else if (Name == u"border-bottom-right-radius") {
    Border[2].Radius.Decode(TS);
  } else if (Name == u"border-bottom-left-radius") {
    Border[3].Radius.Decode(TS);
  } else if (Name == u"border-collapse") {
    ApplyKeyword(BorderCollapse, u"bc", TS.T->Name, K::BorderCollapse);
  } else {
    DecodeBorderSides(Name, TS);
  }
}

namespace {

// Reads one to four values with Read (false: the declaration is invalid) into
// a copy of the sides, fills the missing sides by the CSS rule, and only then
// commits, so a bad value anywhere leaves every side as it was.
template <class Read>
void DecodeFourSides(TCSSTokenSequence& TS, THtBorderStyle (&Border)[4], Read read) {
  THtBorderStyle Copy[4] = {Border[0], Border[1], Border[2], Border[3]};
  int32_t n = 0;
  for (; TS.T; TS.Next(1)) {
    if (n == 4 || !read(TS, Copy[n])) return;
    ++n;
  }
  if (n == 0) return;
  FillMissingSides<THtBorderStyle>(n, {&Copy[0], &Copy[1], &Copy[2], &Copy[3]},
                                   [](THtBorderStyle& D, const THtBorderStyle& S) { D = S; });
  for (int i = 0; i < 4; ++i) Border[i] = Copy[i];
}

bool ReadSideWidth(TCSSTokenSequence& TS, THtBorderStyle& B) {
  return ReadLineWidth(TS, B.Width);
}
bool ReadSideStyle(TCSSTokenSequence& TS, THtBorderStyle& B) {
  return ReadLineStyle(*TS.T, B.Style);
}

}  // namespace

void TElementStyle::DecodeBorderSides(const std::u16string& Name, TCSSTokenSequence& TS) {
  // Each part of a side is copied alone: a longhand or a one-part shorthand
  // leaves the other parts and the corner radii as they were.
  auto CopyPart = [](THtBorderStyle& D, const THtBorderStyle& S, char Part) {
    if (Part == 's' || Part == 'a') D.Style = S.Style;
    if (Part == 'c' || Part == 'a') {
      D.Color = S.Color;
      D.CurrentColor = S.CurrentColor;
    }
    if (Part == 'w' || Part == 'a') CopyMeasureValue(D.Width, S.Width);
  };
  THtBorderStyle New[4] = {Border[0], Border[1], Border[2], Border[3]};
  char Part;
  if (Name == u"border-color") {
    Part = 'c';
    DecodeFourSides(TS, New, ReadLineColor);
  } else if (Name == u"border-width") {
    Part = 'w';
    DecodeFourSides(TS, New, ReadSideWidth);
  } else if (Name == u"border-style") {
    Part = 's';
    DecodeFourSides(TS, New, ReadSideStyle);
  } else if (Name == u"border") {
    Part = 'a';
    if (!DecodeBorderStyle(TS, New[0])) return;
    for (int i = 1; i < 4; ++i) New[i] = New[0];
  } else {
    // border-top, border-top-style, border-top-width, border-top-color, ...
    static constexpr std::u16string_view SideNames[4] = {u"border-top", u"border-right",
                                                         u"border-bottom", u"border-left"};
    int Side = -1;
    std::u16string_view Rest;
    for (int i = 0; i < 4; ++i)
      if (StartsWith(Name, SideNames[i])) {
        Side = i;
        Rest = std::u16string_view(Name).substr(SideNames[i].size());
      }
    if (Side < 0) return;
    THtBorderStyle& B = New[Side];
    bool ok;
    if (Rest.empty()) {
      Part = 'a';
      ok = DecodeBorderStyle(TS, B);
    } else if (Rest == u"-style") {
      Part = 's';
      ok = ReadLineStyle(*TS.T, B.Style);
    } else if (Rest == u"-width") {
      Part = 'w';
      ok = ReadLineWidth(TS, B.Width);
    } else if (Rest == u"-color") {
      Part = 'c';
      ok = ReadLineColor(TS, B);
    } else {
      return;
    }
    // One value only: anything after it makes the declaration invalid.
    if (!ok || (!Rest.empty() && TS.Next(1))) return;
  }
  for (int i = 0; i < 4; ++i) CopyPart(Border[i], New[i], Part);
  if (Part == 'c' || Part == 'a') fBorderColor = Border[0].Color;
}

void TElementStyle::DecodeClip(TCSSTokenSequence& TS) {
  if (TS.Count == 1 && TS.T->CType == ctIdent && SameTextAscii(TS.T->Name, u"auto")) {
    HasClip = false;
    return;
  }
  // rect(top, right, bottom, left): lengths or auto, commas between them
  // (the older form without commas is read as well).
  if (TS.T->CType != ctFunction || !SameTextAscii(TS.T->Name, u"rect")) return;
  TMeasure Edges[4];
  int32_t n = 0;
  while (TS.Next(1) && TS.T->CType != ctClosePar) {
    const TCSSToken& T = *TS.T;
    if (T.CType == ctOpenPar || T.CType == ctComma) continue;
    if (n == 4) return;
    if (T.CType == ctIdent && SameTextAscii(T.Name, u"auto")) {
      Edges[n].SetAuto(true);
    } else if (IsLength(T) && LengthAllowed(T, true, false)) {
      Edges[n].Decode(TS);
    } else {
      return;
    }
    ++n;
  }
  if (n != 4 || !TS.T || TS.Next(1)) return;
  TMeasure* Own = OwnClip();
  for (int i = 0; i < 4; ++i) {
    Own[i].fValue = Edges[i].fValue;
    Own[i].fMUnit = Edges[i].fMUnit;
    Own[i].Flags = Edges[i].Flags;
    Own[i].Reset();
  }
  HasClip = true;
}

void TElementStyle::DecodeOutline(const std::u16string& Name, TCSSTokenSequence& TS) {
  THtBorderStyle O = Outline;
  bool ok;
  if (Name == u"outline") {
    // Unlike a border, an outline without a style keyword draws nothing.
    ok = DecodeBorderStyle(TS, O, lsNone);
  } else if (Name == u"outline-style") {
    ok = ReadLineStyle(*TS.T, O.Style);
  } else if (Name == u"outline-width") {
    ok = ReadLineWidth(TS, O.Width);
  } else if (Name == u"outline-color") {
    // "invert" has no canvas to invert here: the text colour stands in.
    ok = SameTextAscii(TS.T->Name, u"invert") ? (O.CurrentColor = true) : ReadLineColor(TS, O);
  } else {
    return;
  }
  if (ok && !TS.Next(1)) Outline = O;
}

bool TElementStyle::ApplyListStyleType(const std::u16string& v) {
  // "disc" is the standard spelling of the filled marker; "latin" and
  // "alpha" name the same letters.
  if (SameTextAscii(v, u"disc")) return ListStyleType = lstDisk, true;
  if (SameTextAscii(v, u"lower-latin")) return ListStyleType = lstLowerAlpha, true;
  if (SameTextAscii(v, u"upper-latin")) return ListStyleType = lstUpperAlpha, true;
  return ApplyKeyword(ListStyleType, u"lst", v, K::ListStyleType);
}

void TElementStyle::DecodeFont(TCSSTokenSequence& TS) {
  std::u16string Family;
  std::u16string List;      // every family, for the fallback
  bool FamilyDone = false;  // a comma ended the first family
  bool InFamily = false;    // the previous token was part of the family name
  bool AfterSlash = false;  // "size/line-height"
  bool Quoted = false;      // a family given as a string is never a generic one
  for (; TS.T; TS.Next(1)) {
    TCSSToken& T = *TS.T;
    bool Slash = T.CType == ctDelimiter && T.Name == u"/";
    if (T.CType == ctIdent && (T.Name == u"bold" || T.Name == u"italic" || T.Name == u"oblique" ||
                               T.Name == u"underline" || T.Name == u"strikeout")) {
      if (T.Name == u"bold")
        TextStyle.Include(fsBold);
      else if (T.Name == u"underline")
        TextStyle.Include(fsUnderline);
      else if (T.Name == u"strikeout")
        TextStyle.Include(fsStrikeOut);
      else
        TextStyle.Include(fsItalic);
      InFamily = false;
    } else if (T.CType == ctIdent || T.CType == ctString) {
      Quoted = Quoted || T.CType == ctString;
      if (!List.empty()) List += u' ';
      List += T.Name;
      if (!FamilyDone) {
        std::u16string Part = BeforeComma(T.Name);
        // Unquoted family names of several words arrive as several identifiers.
        Family = (InFamily && T.CType == ctIdent) ? Family + u' ' + Part : Part;
        FontName = Family;
        InFamily = T.CType == ctIdent;
      }
    } else if (T.CType == ctComma) {
      List += u',';
      if (!Family.empty()) FamilyDone = true;
      InFamily = false;
    } else if (IsLength(T)) {
      List.clear();  // the families follow the size
      if (AfterSlash) {
        LineHeight.Decode(TS);
      } else {
        FontSize.Decode(TS);
        NoteFontSizeFactor();
        IntFontSize = FontSize.GetPixels();
      }
      InFamily = false;
    }
    AfterSlash = Slash;
  }
  if (!Family.empty()) {
    FontFamilies = List.find(u',') != std::u16string::npos ? List : u"";
    GenericMonospace = !Quoted && SameTextAscii(List, u"monospace");
  }
}

void TElementStyle::NoteFontSizeFactor() {
  // Em and % scale the parent's multiple of the medium size; any other
  // length is a size of its own.
  const TElementStyle* P = ParentStyle();
  const float Base = P ? P->FontSizeFactor : 1.0f;
  if (FontSize.fMUnit == muEM)
    FontSizeFactor = Base * FontSize.fValue;
  else if (FontSize.fMUnit == muPercent)
    FontSizeFactor = Base * FontSize.fValue / 100;
  else
    FontSizeFactor = 0;
}

bool TElementStyle::ApplyBackgroundValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string& v = TS.T->Name;
  if (Name == u"background") {
    // The shorthand sets every part: what it leaves out goes back to its
    // initial value. (A lone blur() is the engine's backdrop effect and
    // leaves the background as it is.)
    const bool Vendor = !v.empty() && v[0] == u'-';
    const bool BlurOnly = TS.T->CType == ctFunction && SameTextAscii(v, u"blur");
    if (!Vendor && !BlurOnly) {
      const float KeepBlur = Background.Blur;
      Background.Assign(InitialStyle().Background);
      Background.Blur = KeepBlur;
    }
    Background.Parse(TS);
  } else if (Name == u"background-image")
    Background.Parse(TS);
  else if (Name == u"background-position")
    Background.ParsePosition(TS);
  else if (Name == u"background-color") {
    uint32_t c;
    if (ReadWholeColor(TS, c)) Background.Color = c;
  } else if (Name == u"background-repeat")
    ApplyKeyword(Background.BgRepeat, u"br", v, K::BackgroundRepeat);
  else if (Name == u"background-attachment")
    ApplyKeyword(Background.Attachment, u"ba", v, K::BackgroundAttachment);
  else if (Name == u"box-shadow") {
    if (!BoxShadow) CreateBoxShadow();
    BoxShadow->Parse(TS);
  } else
    return false;
  return true;
}

bool TElementStyle::ApplyBoxValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  if (StartsWith(Name, u"margin"))
    DecodeMargins(Name, TS, Margin);
  else if (StartsWith(Name, u"padding"))
    DecodeMargins(Name, TS, Padding);
  else if (Name == u"width")
    DecodeSize(Width, TS);
  else if (Name == u"height")
    DecodeSize(Height, TS);
  else if (Name == u"min-height")
    DecodeSize(MinHeight, TS);
  else if (Name == u"max-height")
    DecodeSize(MaxHeight, TS);
  else if (Name == u"min-width")
    DecodeSize(MinWidth, TS);
  else if (Name == u"max-width")
    DecodeSize(MaxWidth, TS);
  else if (Name == u"border-spacing") {
    // One length for both directions, or horizontal then vertical.
    const TCSSToken* Y = TS.Count == 2 ? &TS.fPTokens[1] : TS.T;
    if (TS.Count > 2 || !LengthAllowed(*TS.T, false, false) || !LengthAllowed(*Y, false, false))
      return true;
    BorderSpacingX.Decode(TS);
    CopyMeasureValue(BorderSpacingY, BorderSpacingX);
    if (TS.Next(1)) BorderSpacingY.Decode(TS);
  } else if (StartsWith(Name, u"border"))
    DecodeBorders(Name, TS);
  else
    return false;
  return true;
}

bool TElementStyle::ApplyPlacementValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string& v = TS.T->Name;
  if (Name == u"left")
    DecodeOffset(Left, TS);
  else if (Name == u"top")
    DecodeOffset(Top, TS);
  else if (Name == u"right")
    DecodeOffset(Right, TS);
  else if (Name == u"bottom")
    DecodeOffset(Bottom, TS);
  else if (Name == u"display")
    ApplyKeyword(fDisplay, u"ds", v, K::Display);
  else if (Name == u"float") {
    if (ApplyKeyword(Float, u"f", v, K::Float) && (Float == fLeft || Float == fRight) &&
        fDisplay == dsInline)
      fDisplay = dsBlock;
  } else if (Name == u"clear") {
    if (v == u"left")
      Clear.Bits = 1u << csLeft;
    else if (v == u"right")
      Clear.Bits = 1u << csRight;
    else if (v == u"both")
      Clear.Bits = (1u << csLeft) | (1u << csRight);
  } else if (Name == u"z-index") {
    // An integer or auto; anything else is dropped.
    const TCSSToken& T = *TS.T;
    if (T.CType == ctIdent && SameTextAscii(v, u"auto"))
      ZOrder = ZOrderAuto;
    else if (T.CType == ctNumber && T.Name.find(u'.') == std::u16string::npos)
      // Out-of-range values stay at the ends of the range; a float near -2^31
      // must not become INT32_MIN, which means auto.
      ZOrder = static_cast<int32_t>(std::clamp(T.AsFloat, -2147483520.0f, 2147483520.0f));
  } else if (Name == u"position") {
    ApplyKeyword(fPosition, u"ep", v, K::Position);
    if (TS.Count > 2) RunningBlock = TS.fPTokens[2].Name;  // running(name)
  } else if (Name == u"overflow") {
    if (ApplyKeyword(OverflowX, u"eo", v, K::Overflow)) OverflowY = OverflowX;
  } else if (Name == u"overflow-x") {
    ApplyKeyword(OverflowX, u"eo", v, K::Overflow);
  } else if (Name == u"overflow-y") {
    ApplyKeyword(OverflowY, u"eo", v, K::Overflow);
  } else
    return false;
  return true;
}

bool TElementStyle::ApplyFontValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string& v = TS.T->Name;
  const TCSSToken& T = *TS.T;
  if (Name == u"font-size") {
    if (TS.Count != 1) return true;
    if (T.CType == ctIdent && SameTextAscii(v, u"medium")) {
      FontSize.SetPixels(InitialFontPixels);
      FontSizeFactor = 1;
    } else if (DecodeLength(FontSize, TS, false)) {
      NoteFontSizeFactor();
    }
    IntFontSize = FontSize.GetPixels();
  } else if (Name == u"font-family") {
    GenericMonospace = TS.Count == 1 && T.CType == ctIdent && SameTextAscii(v, u"monospace");
    if (v == u"monospace") {
      FontName = u"Courier New";
      FontFamilies.clear();
    } else if (v != u"inherit") {
      const std::u16string All = JoinTokens(TS);
      FontName = BeforeComma(All);
      FontFamilies = All.find(u',') != std::u16string::npos ? All : std::u16string();
    }
  } else if (Name == u"font") {
    DecodeFont(TS);
  } else if (Name == u"font-weight") {
    // Weights of 600 and above are bold, as are "bold" and "bolder";
    // "inherit" keeps the inherited weight.
    bool Bold = v == u"bold" || v == u"bolder" || (T.CType == ctNumber && T.AsFloat >= 600);
    if (Bold)
      TextStyle.Include(fsBold);
    else if (v != u"inherit")
      TextStyle.Exclude(fsBold);
  } else if (Name == u"font-style") {
    // The platform has no oblique face: oblique is drawn italic.
    if (v == u"italic" || v == u"oblique")
      TextStyle.Include(fsItalic);
    else if (v != u"inherit")
      TextStyle.Exclude(fsItalic);
  } else if (Name == u"text-indent") {
    if (TS.Count == 1) DecodeLength(TextIndent, TS);
  } else if (Name == u"line-height") {
    // A bare number is a factor of the font size here, not a missing unit.
    if (TS.Count == 1 && !(IsLength(T) && T.AsFloat < 0)) {
      LineHeight.Decode(TS);
      if (IsLength(T) && T.AsFloat == 0)
        LineHeight.Flags.Include(mfZero);
      else if (IsLength(T))
        LineHeight.Flags.Exclude(mfZero);
    }
  } else
    return false;
  return true;
}

void TElementStyle::ApplyCssVAlign(TCSSTokenSequence& TS) {
  if (TS.Count != 1) return;
  const TCSSToken& T = *TS.T;
  if (T.CType == ctIdent) {
    static constexpr std::pair<std::u16string_view, TCssVAlign> Keywords[] = {
        {u"baseline", cvaBaseline},
        {u"sub", cvaSub},
        {u"super", cvaSuper},
        {u"text-top", cvaTextTop},
        {u"text-bottom", cvaTextBottom},
        {u"middle", cvaMiddle},
        {u"top", cvaTop},
        {u"bottom", cvaBottom}};
    for (const auto& [Name, A] : Keywords)
      if (SameTextAscii(T.Name, Name)) CssVAlign = A;
  } else if (IsLength(T) && DecodeLength(VAlignLength, TS)) {
    CssVAlign = cvaLength;
  }
}

bool TElementStyle::ApplyTextValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string v = TS.T->Name;
  if (Name == u"color") {
    uint32_t c;
    if (ReadWholeColor(TS, c)) fTextColor = c;
  } else if (Name == u"text-align") {
    HAlign = DecodeAlign(v);
  } else if (Name == u"text-decoration") {
    // "none" removes every line, as it says.
    if (v == u"none") {
      TextStyle.Exclude(fsUnderline);
      TextStyle.Exclude(fsStrikeOut);
    } else if (v == u"underline") {
      TextStyle.Include(fsUnderline);
    } else if (v == u"line-through") {
      TextStyle.Include(fsStrikeOut);
    }
  } else if (Name == u"text-shadow") {
    if (!TextShadow) CreateTextShadow();
    TextShadow->ParseTextShadow(TS);
  } else if (Name == u"white-space") {
    ApplyKeyword(WhiteSpace, u"ws", v, K::WhiteSpace);
  } else if (Name == u"direction") {
    ApplyKeyword(Direction, u"cd", v, K::Direction);
  } else if (Name == u"vertical-align") {
    ApplyKeyword(VAlign, u"va", v, K::VAlign);
    ApplyCssVAlign(TS);
  } else if (Name == u"list-style" || Name == u"list-style-type") {
    // The shorthand's type may follow its position ("inside decimal").
    for (; TS.T; TS.Next(1))
      if (TS.T->CType == ctIdent && ApplyListStyleType(TS.T->Name)) break;
  } else if (Name == u"visibility") {
    ApplyKeyword(Visibility, u"vi", v, K::Visibility);
  } else if (Name == u"table-layout") {
    ApplyKeyword(TableLayout, u"tl", v, K::TableLayout);
  } else if (Name == u"caption-side") {
    ApplyKeyword(CaptionSide, u"cp", v, K::CaptionSide);
  } else if (Name == u"empty-cells") {
    ApplyKeyword(EmptyCells, u"ecs", v, K::EmptyCells);
  } else
    return false;
  return true;
}

bool TElementStyle::ApplyGeneratedValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const bool Reset = Name == u"counter-reset";
  if (Name == u"content") {
    const TCSSToken& T = *TS.T;
    // "none" and "normal" mean no generated text, not those words.
    if (TS.Count == 1 && T.CType == ctIdent &&
        (SameTextAscii(T.Name, u"none") || SameTextAscii(T.Name, u"normal"))) {
      ChangeGenerated([](TGeneratedContent& G) {
        G.Items.clear();
        G.HasItems = G.Generates = false;
      });
      SetGeneratedContent(u"");
      return true;
    }
    std::vector<TContentItem> Items;
    bool Plain;
    if (!ParseContentItems(TS, Items, Plain)) return true;  // invalid: dropped
    if (Plain) {
      std::u16string Text;
      for (const TContentItem& I : Items) Text += I.Text;
      ChangeGenerated([](TGeneratedContent& G) {
        G.Items.clear();
        G.HasItems = false;
        G.Generates = true;
      });
      SetGeneratedContent(std::move(Text));
    } else {
      // The counter pass writes the text once the whole tree is styled.
      ChangeGenerated([&](TGeneratedContent& G) {
        G.Items = std::move(Items);
        G.HasItems = G.Generates = true;
      });
      SetGeneratedContent(u"");
      NoteCounters();
    }
  } else if (Reset || Name == u"counter-increment") {
    std::vector<TCounterChange> Changes;
    if (!ParseCounterChanges(TS, Reset ? 0 : 1, Changes)) return true;  // invalid: dropped
    if (!Changes.empty()) NoteCounters();
    ChangeGenerated(
        [&](TGeneratedContent& G) { (Reset ? G.Reset : G.Increment) = std::move(Changes); });
  } else if (Name == u"quotes") {
    auto Q = std::make_shared<TQuotes>();
    if (ParseQuotes(TS, *Q)) Quotes = std::move(Q);
  } else {
    return false;
  }
  return true;
}

template <class F>
void TElementStyle::ChangeGenerated(F Change) {
  // Shared copies never change: a declaration makes this style its own.
  auto G = Generated ? std::make_shared<TGeneratedContent>(*Generated)
                     : std::make_shared<TGeneratedContent>();
  Change(*G);
  const bool Counters = !G->Reset.empty() || !G->Increment.empty();
  if (!G->Generates && !Counters) {
    Generated = nullptr;
  } else if (G->Generates && !G->HasItems && G->Items.empty() && !Counters) {
    // Plain text content (every <br> has some): one record serves every style.
    static const std::shared_ptr<const TGeneratedContent> PlainText = [] {
      auto P = std::make_shared<TGeneratedContent>();
      P->Generates = true;
      return P;
    }();
    Generated = PlainText;
  } else {
    Generated = std::move(G);
  }
}

bool TElementStyle::ApplyEffectValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string& v = TS.T->Name;
  const TCSSToken& T = *TS.T;
  if (Name == u"opacity") {
    // Keywords (inherit, typing slips) keep the opacity instead of hiding
    // the element; 50% is 0.5; the result stays within 0..1.
    if (IsLength(T)) {
      float o = T.CType == ctPercentage ? T.AsFloat / 100 : T.AsFloat;
      fOpacity = std::clamp(o, 0.0f, 1.0f);
    }
  } else if (Name == u"clip") {
    DecodeClip(TS);
  } else if (StartsWith(Name, u"outline")) {
    DecodeOutline(Name, TS);
  } else if (Name == u"transition") {
    AddTransition(TS);
  } else if (Name == u"transform") {
    if (!Transform) CreateTransform();
    Transform->Decode(TS);
  } else if (Name == u"zoom") {
    ApplyZoomValue(TS);
  } else if (Name == u"cursor") {
    ApplyKeyword(ElementCursor, u"ec", v, K::Cursor);
  } else if (Name == u"draggable") {
    ApplyKeyword(Draggable, u"dg", v, K::Draggable);
  } else if (Name == u"resize") {
    ApplyKeyword(Resize, u"er", v, K::Resize);
  } else
    return false;
  return true;
}

void TElementStyle::ApplyZoomValue(TCSSTokenSequence& TS) {
  // 150% is 1.5; "normal" is 1; zero, negative and other keywords are
  // ignored. Every cached length depends on the zoom, so the caches go.
  const TCSSToken& T = *TS.T;
  float z = Zoom;
  if (T.CType == ctNumber || T.CType == ctDimension)
    z = T.AsFloat;
  else if (T.CType == ctPercentage)
    z = T.AsFloat / 100;
  else if (SameTextAscii(T.Name, u"normal"))
    z = 1;
  if (z > 0 && z != Zoom) {
    Zoom = z;
    ResetAllMeasures();
    IntFontSize = FontSize.GetPixels();
  }
}

bool TElementStyle::ApplyPageValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string& v = TS.T->Name;
  if (Name == u"page-break-before")
    ApplyKeyword(PageBreakBefore, u"pb", v, K::PageBreak);
  else if (Name == u"page-break-after")
    ApplyKeyword(PageBreakAfter, u"pb", v, K::PageBreak);
  else if (Name == u"page-break-inside")
    ApplyKeyword(PageBreakInside, u"pb", v, K::PageBreak);
  else if (Name == u"size")
    RunningBlock = JoinTokens(TS);
  else
    return false;
  return true;
}

void TElementStyle::DoApplyValue(TCSSValue& V, TCSSTokenSequence& TS) {
  if (!TS.T) return;
  const std::u16string Name = AsciiLower(V.Prop.Name);
  if (Name.empty()) return;
  // "inherit" and "initial" stand alone and work alike for every property.
  if (TS.Count == 1 && TS.T->CType == ctIdent) {
    const std::u16string& v = TS.T->Name;
    if (SameTextAscii(v, u"inherit")) {
      const TElementStyle* P = ParentStyle();
      if (CopyProperty(Name, *this, P ? *P : InitialStyle())) return;
    } else if (SameTextAscii(v, u"initial")) {
      if (CopyProperty(Name, *this, InitialStyle())) return;
    }
  }
  // Property families, each ignoring names it does not know.
  ApplyBoxValue(Name, TS) || ApplyFontValue(Name, TS) || ApplyTextValue(Name, TS) ||
      ApplyPlacementValue(Name, TS) || ApplyBackgroundValue(Name, TS) ||
      ApplyEffectValue(Name, TS) || ApplyPageValue(Name, TS) || ApplyGeneratedValue(Name, TS);
}
