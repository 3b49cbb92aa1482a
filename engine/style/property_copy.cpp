/*
 * Copies a single CSS property, given by name, from one element style to another. CopyProperty
 * looks the name up in a table that pairs each property with a small function, and that function
 * moves just the fields the property stands for. Lengths go through M, so the target goes on
 * resolving them against its own zoom and percentage base, while a font size is carried over as
 * resolved pixels. InitialStyle supplies a source holding initial values, which FontSize
 * recognises by its address, so callers must pass that very object and not a copy of it.
 */
#include "engine/style/property_copy.h"

#include <algorithm>
#include <memory>

#include "engine/style/element_style.h"
#include "engine/style/generated_content.h"

namespace {

using TStyle = TElementStyle;
using TCopy = void (*)(TStyle&, const TStyle&);

// Value, unit and flags: the target keeps its own context and percentage base.
void M(TMeasure& D, const TMeasure& S) {
  // Field by field, because assigning the whole measure would also take over the Style and Parent
  // pointers, and the target would then compute with the source's zoom and base.
  D.fValue = S.fValue;
  D.fMUnit = S.fMUnit;
  D.Flags = S.Flags;
  // The fields were written directly, past SetValue and SetMUnit, so the cached pixels must be
  // dropped by hand or GetPixels would return the old length.
  D.Reset();
}

// Copies the four clip edges only; whether a clip applies at all is HasClip, which the "clip"
// entry of the table copies first.
void CopyClip(TStyle& D, const TStyle& S) {
  if (!S.Clip && !D.Clip) return;  // both four 0 px edges
  TMeasure* Edges = D.OwnClip();
  // A source without edges counts as four default measures, 0 px and not auto, so edges the target
  // already had are overwritten and do not linger.
  for (int i = 0; i < 4; ++i) M(Edges[i], S.Clip ? S.Clip[i] : TMeasure());
}

// Sets or clears one flag of TextStyle and leaves the others alone: copying "font-weight" from a
// bold source makes an italic target bold italic.
void Bit(TStyle& D, const TStyle& S, TFontStyle F) {
  if (S.TextStyle.Contains(F))
    D.TextStyle.Include(F);
  else
    D.TextStyle.Exclude(F);
}

// Parts of a border or outline side: 's' style, 'w' width, 'c' colour.
void Side(THtBorderStyle& D, const THtBorderStyle& S, const char* Parts) {
  // Each letter is handled independently, so "swc" copies a whole side and "w" leaves the target's
  // style and colour as they were.
  for (const char* p = Parts; *p; ++p) {
    if (*p == 's') D.Style = S.Style;
    if (*p == 'w') M(D.Width, S.Width);
    if (*p == 'c') {
      // The colour and its CurrentColor marker move as a pair; copying one alone would combine the
      // source's colour with the target's marker.
      D.Color = S.Color;
      D.CurrentColor = S.CurrentColor;
    }
  }
}

// Both bounds are inclusive and index Border in the order top, right, bottom, left: Sides<0, 3>
// covers all four and Sides<2, 2> the bottom alone.
template <int First, int Last>
void Sides(TStyle& D, const TStyle& S, const char* Parts) {
  for (int i = First; i <= Last; ++i) Side(D.Border[i], S.Border[i], Parts);
}

// IntFontSize already includes the source's zoom, so it is divided out here and GetPixels applies
// the target's zoom again. With 24 pixels at zoom 1.5 the target gets 16 px, which at its own zoom
// of 2 gives 32. A source zoom of 0 is treated as 1 to avoid the division by zero.
void FontSize(TStyle& D, const TStyle& S) {
  // The size as the source resolved it: an em of the parent is not an em of
  // the child's own font.
  const float z = S.Zoom != 0 ? S.Zoom : 1;
  // Cleared, not copied: the size below is a definite number, and a leftover auto flag would make
  // GetPixels return 0.
  D.FontSize.Flags = TMeasureFlags();
  D.FontSize.fMUnit = muPX;
  D.FontSize.fValue = &S == &InitialStyle() ? static_cast<float>(InitialFontPixels)
                                            : static_cast<float>(S.IntFontSize) / z;
  // Must come before the GetPixels call below, which would otherwise store the previous size in
  // IntFontSize.
  D.FontSize.Reset();
  D.IntFontSize = D.FontSize.GetPixels();
  D.FontSizeFactor = &S == &InitialStyle() ? 1.0f : S.FontSizeFactor;
}

// The three fields describe one choice of font and are copied together, so the monospace marker
// keeps matching the names.
void FontFamily(TStyle& D, const TStyle& S) {
  D.FontName = S.FontName;
  D.FontFamilies = S.FontFamilies;
  D.GenericMonospace = S.GenericMonospace;
}

// Name views a string literal, which outlives the table. Copy is a plain function pointer, so a
// lambda used for it cannot capture anything.
struct TProperty {
  std::u16string_view Name;
  TCopy Copy;
};

// Every property with a field, shorthands copying all their parts.
// counter-reset or counter-increment: one list of the generated-content record,
// which is shared and so copied before it changes.
void CounterList(TStyle& D, const TStyle& S, std::vector<TCounterChange> TGeneratedContent::*List) {
  // A fresh record is made on each call, starting from the target's current one, so the other list
  // and the content items survive: copying "counter-reset" keeps the target's increments. A source
  // without a record gives an empty list.
  auto G = D.Generated ? std::make_shared<TGeneratedContent>(*D.Generated)
                       : std::make_shared<TGeneratedContent>();
  (*G).*List = S.Generated ? (*S.Generated).*List : std::vector<TCounterChange>();
  // Only this style's pointer is switched; styles that shared the former record still see it
  // unchanged.
  D.Generated = std::move(G);
}

// Searched from the top, so the order matters only if a name appeared twice, when the first entry
// would win. Measures other than the font size keep their unit: a line height of 1.5em copied to a
// style with a 20 pixel font comes to 30 pixels there, whatever it was in the source.
const TProperty Properties[] = {
    {u"margin", [](TStyle& D, const TStyle& S) { for (int i = 0; i < 4; ++i) M(D.Margin[i], S.Margin[i]); }},
    {u"margin-top", [](TStyle& D, const TStyle& S) { M(D.Margin[0], S.Margin[0]); }},
    {u"margin-right", [](TStyle& D, const TStyle& S) { M(D.Margin[1], S.Margin[1]); }},
    {u"margin-bottom", [](TStyle& D, const TStyle& S) { M(D.Margin[2], S.Margin[2]); }},
    {u"margin-left", [](TStyle& D, const TStyle& S) { M(D.Margin[3], S.Margin[3]); }},
    {u"padding", [](TStyle& D, const TStyle& S) { for (int i = 0; i < 4; ++i) M(D.Padding[i], S.Padding[i]); }},
    {u"padding-top", [](TStyle& D, const TStyle& S) { M(D.Padding[0], S.Padding[0]); }},
    {u"padding-right", [](TStyle& D, const TStyle& S) { M(D.Padding[1], S.Padding[1]); }},
    {u"padding-bottom", [](TStyle& D, const TStyle& S) { M(D.Padding[2], S.Padding[2]); }},
    {u"padding-left", [](TStyle& D, const TStyle& S) { M(D.Padding[3], S.Padding[3]); }},
    {u"width", [](TStyle& D, const TStyle& S) { M(D.Width, S.Width); }},
    {u"height", [](TStyle& D, const TStyle& S) { M(D.Height, S.Height); }},
    {u"min-width", [](TStyle& D, const TStyle& S) { M(D.MinWidth, S.MinWidth); }},
    {u"max-width", [](TStyle& D, const TStyle& S) { M(D.MaxWidth, S.MaxWidth); }},
    {u"min-height", [](TStyle& D, const TStyle& S) { M(D.MinHeight, S.MinHeight); }},
    {u"max-height", [](TStyle& D, const TStyle& S) { M(D.MaxHeight, S.MaxHeight); }},
    {u"top", [](TStyle& D, const TStyle& S) { M(D.Top, S.Top); }},
    {u"right", [](TStyle& D, const TStyle& S) { M(D.Right, S.Right); }},
    {u"bottom", [](TStyle& D, const TStyle& S) { M(D.Bottom, S.Bottom); }},
    {u"left", [](TStyle& D, const TStyle& S) { M(D.Left, S.Left); }},
    {u"line-height", [](TStyle& D, const TStyle& S) { M(D.LineHeight, S.LineHeight); }},
    {u"text-indent", [](TStyle& D, const TStyle& S) { M(D.TextIndent, S.TextIndent); }},
    {u"border-spacing", [](TStyle& D, const TStyle& S) { M(D.BorderSpacingX, S.BorderSpacingX); M(D.BorderSpacingY, S.BorderSpacingY); }},
    {u"border-collapse", [](TStyle& D, const TStyle& S) { D.BorderCollapse = S.BorderCollapse; }},
    {u"table-layout", [](TStyle& D, const TStyle& S) { D.TableLayout = S.TableLayout; }},
    {u"caption-side", [](TStyle& D, const TStyle& S) { D.CaptionSide = S.CaptionSide; }},
    {u"empty-cells", [](TStyle& D, const TStyle& S) { D.EmptyCells = S.EmptyCells; }},
    {u"border", [](TStyle& D, const TStyle& S) { Sides<0, 3>(D, S, "swc"); }},
    {u"border-style", [](TStyle& D, const TStyle& S) { Sides<0, 3>(D, S, "s"); }},
    {u"border-width", [](TStyle& D, const TStyle& S) { Sides<0, 3>(D, S, "w"); }},
    {u"border-color", [](TStyle& D, const TStyle& S) { Sides<0, 3>(D, S, "c"); }},
    {u"border-top", [](TStyle& D, const TStyle& S) { Sides<0, 0>(D, S, "swc"); }},
    {u"border-right", [](TStyle& D, const TStyle& S) { Sides<1, 1>(D, S, "swc"); }},
    {u"border-bottom", [](TStyle& D, const TStyle& S) { Sides<2, 2>(D, S, "swc"); }},
    {u"border-left", [](TStyle& D, const TStyle& S) { Sides<3, 3>(D, S, "swc"); }},
    {u"border-top-style", [](TStyle& D, const TStyle& S) { Sides<0, 0>(D, S, "s"); }},
    {u"border-right-style", [](TStyle& D, const TStyle& S) { Sides<1, 1>(D, S, "s"); }},
    {u"border-bottom-style", [](TStyle& D, const TStyle& S) { Sides<2, 2>(D, S, "s"); }},
    {u"border-left-style", [](TStyle& D, const TStyle& S) { Sides<3, 3>(D, S, "s"); }},
    {u"border-top-width", [](TStyle& D, const TStyle& S) { Sides<0, 0>(D, S, "w"); }},
    {u"border-right-width", [](TStyle& D, const TStyle& S) { Sides<1, 1>(D, S, "w"); }},
    {u"border-bottom-width", [](TStyle& D, const TStyle& S) { Sides<2, 2>(D, S, "w"); }},
    {u"border-left-width", [](TStyle& D, const TStyle& S) { Sides<3, 3>(D, S, "w"); }},
    {u"border-top-color", [](TStyle& D, const TStyle& S) { Sides<0, 0>(D, S, "c"); }},
    {u"border-right-color", [](TStyle& D, const TStyle& S) { Sides<1, 1>(D, S, "c"); }},
    {u"border-bottom-color", [](TStyle& D, const TStyle& S) { Sides<2, 2>(D, S, "c"); }},
    {u"border-left-color", [](TStyle& D, const TStyle& S) { Sides<3, 3>(D, S, "c"); }},
    {u"outline", [](TStyle& D, const TStyle& S) { Side(D.Outline, S.Outline, "swc"); }},
    {u"outline-style", [](TStyle& D, const TStyle& S) { Side(D.Outline, S.Outline, "s"); }},
    {u"outline-width", [](TStyle& D, const TStyle& S) { Side(D.Outline, S.Outline, "w"); }},
    {u"outline-color", [](TStyle& D, const TStyle& S) { Side(D.Outline, S.Outline, "c"); }},
    {u"background", [](TStyle& D, const TStyle& S) { D.Background.Assign(S.Background); }},
    {u"background-color", [](TStyle& D, const TStyle& S) { D.Background.Color = S.Background.Color; }},
    {u"background-image", [](TStyle& D, const TStyle& S) { D.Background.Image = S.Background.Image; D.Background.Gradient = S.Background.Gradient; }},
    {u"background-repeat", [](TStyle& D, const TStyle& S) { D.Background.BgRepeat = S.Background.BgRepeat; }},
    {u"background-attachment", [](TStyle& D, const TStyle& S) { D.Background.Attachment = S.Background.Attachment; }},
    {u"background-position", [](TStyle& D, const TStyle& S) { D.Background.CopyPosition(S.Background); }},
    {u"color", [](TStyle& D, const TStyle& S) { D.fTextColor = S.fTextColor; }},
    {u"clip", [](TStyle& D, const TStyle& S) { D.HasClip = S.HasClip; CopyClip(D, S); }},
    {u"opacity", [](TStyle& D, const TStyle& S) { D.fOpacity = S.fOpacity; }},
    {u"display", [](TStyle& D, const TStyle& S) { D.fDisplay = S.fDisplay; }},
    {u"float", [](TStyle& D, const TStyle& S) { D.Float = S.Float; }},
    {u"position", [](TStyle& D, const TStyle& S) { D.fPosition = S.fPosition; }},
    {u"z-index", [](TStyle& D, const TStyle& S) { D.ZOrder = S.ZOrder; }},
    {u"clear", [](TStyle& D, const TStyle& S) { D.Clear = S.Clear; }},
    {u"overflow", [](TStyle& D, const TStyle& S) { D.OverflowX = S.OverflowX; D.OverflowY = S.OverflowY; }},
    {u"overflow-x", [](TStyle& D, const TStyle& S) { D.OverflowX = S.OverflowX; }},
    {u"overflow-y", [](TStyle& D, const TStyle& S) { D.OverflowY = S.OverflowY; }},
    {u"visibility", [](TStyle& D, const TStyle& S) { D.Visibility = S.Visibility; }},
    {u"cursor", [](TStyle& D, const TStyle& S) { D.ElementCursor = S.ElementCursor; }},
    {u"direction", [](TStyle& D, const TStyle& S) { D.Direction = S.Direction; }},
    {u"white-space", [](TStyle& D, const TStyle& S) { D.WhiteSpace = S.WhiteSpace; }},
    {u"text-align", [](TStyle& D, const TStyle& S) { D.HAlign = S.HAlign; }},
    {u"vertical-align", [](TStyle& D, const TStyle& S) { D.VAlign = S.VAlign; D.CssVAlign = S.CssVAlign; M(D.VAlignLength, S.VAlignLength); }},
    {u"list-style", [](TStyle& D, const TStyle& S) { D.ListStyleType = S.ListStyleType; }},
    {u"list-style-type", [](TStyle& D, const TStyle& S) { D.ListStyleType = S.ListStyleType; }},
    {u"font-weight", [](TStyle& D, const TStyle& S) { Bit(D, S, fsBold); }},
    {u"font-style", [](TStyle& D, const TStyle& S) { Bit(D, S, fsItalic); }},
    {u"text-decoration", [](TStyle& D, const TStyle& S) { Bit(D, S, fsUnderline); Bit(D, S, fsStrikeOut); }},
    {u"font-family", FontFamily},
    {u"font-size", FontSize},
    {u"font", [](TStyle& D, const TStyle& S) { FontSize(D, S); FontFamily(D, S); Bit(D, S, fsBold); Bit(D, S, fsItalic); M(D.LineHeight, S.LineHeight); }},
    {u"page-break-before", [](TStyle& D, const TStyle& S) { D.PageBreakBefore = S.PageBreakBefore; }},
    {u"page-break-after", [](TStyle& D, const TStyle& S) { D.PageBreakAfter = S.PageBreakAfter; }},
    {u"page-break-inside", [](TStyle& D, const TStyle& S) { D.PageBreakInside = S.PageBreakInside; }},
    {u"quotes", [](TStyle& D, const TStyle& S) { D.Quotes = S.Quotes; }},
    {u"counter-reset", [](TStyle& D, const TStyle& S) { CounterList(D, S, &TGeneratedContent::Reset); }},
    {u"counter-increment", [](TStyle& D, const TStyle& S) { CounterList(D, S, &TGeneratedContent::Increment); }},
};

}  // namespace

// The name must match exactly, in lower case as in the table. An unknown name returns false and
// leaves Dst untouched. Src is read as it stands, so its values should be settled before the call,
// the font size above all, since IntFontSize is what gets copied.
bool CopyProperty(std::u16string_view Name, TElementStyle& Dst, const TElementStyle& Src) {
  for (const TProperty& P : Properties)
    if (P.Name == Name) {
      P.Copy(Dst, Src);
      return true;
    }
  return false;
}

// Built once, on the first call, and the same object is returned from then on; FontSize depends on
// that when it compares addresses. It is shared by all callers and must stay unmodified.
const TElementStyle& InitialStyle() {
  static const std::unique_ptr<TElementStyle> Initial = [] {
    auto S = std::make_unique<TElementStyle>();
    S->fTextColor = 0xFF000000;
    S->FontSize.SetPixels(InitialFontPixels);
    // SetPixels fills only the measure, so the resolved size has to be set separately to agree
    // with it.
    S->IntFontSize = InitialFontPixels;
    S->HAlign = thLeftJustify;
    return S;
  }();
  return *Initial;
}
