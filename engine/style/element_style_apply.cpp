// TElementStyle::DoApplyValue: the property table and the shorthand decoders.
#include <algorithm>
#include <array>
#include <cmath>

#include "css/css_token_sequence.h"
#include "engine/style/element_style.h"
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

// One border side from a border shorthand. Without a style keyword the side is
// solid; without a width 3 px; without a colour DefaultColor.
void DecodeBorderStyle(TCSSTokenSequence& TS, THtBorderStyle& B, bool reset,
                       uint32_t DefaultColor) {
  if (reset) {
    B.Style = lsSolid;
    B.Width.SetMUnit(muPX);
    B.Width.SetValue(-1);  // auto, as a decoded "auto" reads
    B.Width.SetAuto(true);
    B.Color = DefaultColor;
  }
  for (; TS.T; TS.Next(1)) {
    TCSSToken& T = *TS.T;
    if (T.CType == ctComma) break;
    if (T.CType == ctIdent && ApplyKeyword(B.Style, u"ls", T.Name, K::LineStyle)) continue;
    if (T.CType == ctIdent || T.CType == ctHash || T.CType == ctFunction)
      TS.ReadColor(B.Color);
    else if (IsLength(T))
      B.Width.Decode(TS);
    if (!TS.T) break;
  }
  if (B.Style != lsNone && B.Width.GetAuto()) B.Width.SetPixels(3);
}

}  // namespace

void TElementStyle::DecodeMargins(const std::u16string& Name, TCSSTokenSequence& TS,
                                  TMeasure* Sides) {
  const size_t BaseLen = Sides == Margin ? 6 : 7;  // "margin" / "padding"
  std::u16string_view Side = std::u16string_view(Name).substr(BaseLen);
  if (Side.empty()) {
    int32_t n = 0;
    for (; TS.T && n < 4; TS.Next(1)) Sides[n++].Decode(TS);
    FillMissingSides<TMeasure>(n, {&Sides[0], &Sides[1], &Sides[2], &Sides[3]}, CopyValue);
    return;
  }
  static constexpr std::u16string_view Names[4] = {u"-top", u"-right", u"-bottom", u"-left"};
  for (int i = 0; i < 4; ++i)
    if (Side == Names[i]) Sides[i].Decode(TS);
}

void TElementStyle::DecodeBorders(const std::u16string& Name, TCSSTokenSequence& TS) {
  std::array<TMeasure*, 4> Radii = {&Border[0].Radius, &Border[1].Radius, &Border[2].Radius,
                                    &Border[3].Radius};
  std::array<TMeasure*, 4> Widths = {&Border[0].Width, &Border[1].Width, &Border[2].Width,
                                     &Border[3].Width};
  std::array<THtBorderStyle*, 4> Sides = {&Border[0], &Border[1], &Border[2], &Border[3]};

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
  } else if (Name == u"border-color") {
    int32_t n = 0;
    for (; TS.T && n < 4; TS.Next(1)) {
      if (!TS.ReadColor(Border[n].Color)) break;
      ++n;
    }
    if (n == 0) return;
    // Fill the sides first, then remember the top colour without spreading it,
    // so that "red blue" keeps its blue sides.
    FillMissingSides(n, Sides,
                     [](THtBorderStyle& D, const THtBorderStyle& S) { D.Color = S.Color; });
    fBorderColor = Border[0].Color;
  } else if (Name == u"border-width") {
    int32_t n = 0;
    for (; TS.T && n < 4; TS.Next(1)) Widths[n++]->Decode(TS);
    FillMissingSides(n, Widths, CopyValue);
  } else if (Name == u"border-style") {
    int32_t n = 0;
    for (; TS.T && n < 4; TS.Next(1)) {
      if (TS.T->CType == ctComma) break;
      if (TS.T->CType == ctIdent) ApplyKeyword(Border[n].Style, u"ls", TS.T->Name, K::LineStyle);
      ++n;
    }
    if (n == 0) return;
    FillMissingSides(n, Sides,
                     [](THtBorderStyle& D, const THtBorderStyle& S) { D.Style = S.Style; });
    for (THtBorderStyle& B : Border)
      if (B.Style != lsNone && B.Width.fValue == 0) B.Width.SetPixels(3);
  } else if (Name == u"border-collapse") {
    ApplyKeyword(BorderCollapse, u"bc", TS.T->Name, K::BorderCollapse);
  } else {
    static constexpr std::u16string_view SideNames[4] = {u"border-top", u"border-right",
                                                         u"border-bottom", u"border-left"};
    int Target = -1;  // -1: all four sides
    if (Name != u"border") {
      for (int i = 0; i < 4; ++i)
        if (Name == SideNames[i]) Target = i;
      if (Target < 0) return;  // e.g. border-top-width: not supported
    }
    THtBorderStyle B = Border[0];
    DecodeBorderStyle(TS, B, true, fTextColor);
    // Only line style, colour and width: the shorthand leaves the corner radii.
    for (int i = 0; i < 4; ++i)
      if (Target < 0 || Target == i) {
        Border[i].Style = B.Style;
        Border[i].Color = B.Color;
        CopyMeasureValue(Border[i].Width, B.Width);
      }
  }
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
        IntFontSize = FontSize.GetPixels();
      }
      InFamily = false;
    }
    AfterSlash = Slash;
  }
  if (!Family.empty()) FontFamilies = List.find(u',') != std::u16string::npos ? List : u"";
}

bool TElementStyle::ApplyBackgroundValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string& v = TS.T->Name;
  if (Name == u"background" || Name == u"background-image")
    Background.Parse(TS);
  else if (Name == u"background-color")
    TS.ReadColor(Background.Color);
  else if (Name == u"background-repeat")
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
    Width.Decode(TS);
  else if (Name == u"height")
    Height.Decode(TS);
  else if (Name == u"min-height")
    MinHeight.Decode(TS);
  else if (Name == u"max-height")
    MaxHeight.Decode(TS);
  else if (Name == u"min-width")
    MinWidth.Decode(TS);
  else if (Name == u"max-width")
    MaxWidth.Decode(TS);
  else if (Name == u"border-spacing") {
    BorderSpacingX.Decode(TS);
    CopyMeasureValue(BorderSpacingY, BorderSpacingX);
  } else if (StartsWith(Name, u"border"))
    DecodeBorders(Name, TS);
  else
    return false;
  return true;
}

bool TElementStyle::ApplyPlacementValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string& v = TS.T->Name;
  if (Name == u"left")
    Left.Decode(TS);
  else if (Name == u"top")
    Top.Decode(TS);
  else if (Name == u"right")
    Right.Decode(TS);
  else if (Name == u"bottom")
    Bottom.Decode(TS);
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
    FontSize.Decode(TS);
    IntFontSize = FontSize.GetPixels();
  } else if (Name == u"font-family") {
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
  } else if (Name == u"line-height") {
    LineHeight.Decode(TS);
  } else
    return false;
  return true;
}

bool TElementStyle::ApplyTextValue(const std::u16string& Name, TCSSTokenSequence& TS) {
  const std::u16string v = TS.T->Name;
  const TCSSToken& T = *TS.T;
  if (Name == u"color") {
    if (v == u"inherit") {
      fTextColor = InheritedTextColor();
    } else {
      TS.ReadColor(fTextColor);
    }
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
  } else if (Name == u"list-style" || Name == u"list-style-type") {
    // The shorthand's type may follow its position ("inside decimal").
    for (; TS.T; TS.Next(1))
      if (TS.T->CType == ctIdent && ApplyListStyleType(TS.T->Name)) break;
  } else if (Name == u"visibility") {
    ApplyKeyword(Visibility, u"vi", v, K::Visibility);
  } else if (Name == u"content") {
    std::u16string s;
    // "none" and "normal" mean no generated text, not those words.
    if (!(TS.Count == 1 && T.CType == ctIdent && (v == u"none" || v == u"normal")))
      for (; TS.T; TS.Next(1)) s += TS.T->Name;
    SetGeneratedContent(std::move(s));
  } else
    return false;
  return true;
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
  // Property families, each ignoring names it does not know.
  ApplyBoxValue(Name, TS) || ApplyFontValue(Name, TS) || ApplyTextValue(Name, TS) ||
      ApplyPlacementValue(Name, TS) || ApplyBackgroundValue(Name, TS) ||
      ApplyEffectValue(Name, TS) || ApplyPageValue(Name, TS);
}
