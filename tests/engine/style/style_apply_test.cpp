// The property table of the computed style: shorthands, keywords, fonts,
// colours and the properties that are ignored.
#include <gtest/gtest.h>

#include "tests/engine/style_test_helpers.h"

namespace {

// Applies CSS declarations to bare styles and reads back the computed fields. ApplyCSS works
// through its text in order and can be called again on the same style, so many tests set a good
// value first and then show that an invalid one leaves it in place. The styles have no parent
// element, which makes "inherit" fall back to initial values. Sides are stored as top, right,
// bottom, left at index 0 to 3, and corners run clockwise from the top left. Lengths keep their
// number and unit until GetPixels or W turns them into pixels, while a border's text colour needs
// ResolveCurrentColor after the declarations.
struct SideCase {
  const char* Css;
  float Top, Right, Bottom, Left;
};

// A missing side is taken from the opposite one, and a missing bottom or right from the top: with
// three values the left side repeats the right, so "1px 2px 3px" ends in 2. The zeros in the last
// row are the initial values of a new style.
TEST(StyleShorthand, MarginAndPaddingWithOneToFourValues) {
  const SideCase Cases[] = {
      {"1px", 1, 1, 1, 1},
      {"1px 2px", 1, 2, 1, 2},
      {"1px 2px 3px", 1, 2, 3, 2},
      {"1px 2px 3px 4px", 1, 2, 3, 4},
      {"1px 2px 3px 4px 5px", 0, 0, 0, 0},  // five values are no margin: dropped
  };
  for (const char* Prop : {"margin", "padding"}) {
    for (const SideCase& c : Cases) {
      TElementStyle S;
      ApplyCSS(S, std::string(Prop) + ": " + c.Css);
      // Both properties fill an array of four measures in the same side order, so one set of
      // expectations serves both.
      TMeasure* Sides = std::string(Prop) == "margin" ? S.Margin : S.Padding;
      EXPECT_FLOAT_EQ(Sides[0].fValue, c.Top) << Prop << ": " << c.Css;
      EXPECT_FLOAT_EQ(Sides[1].fValue, c.Right) << Prop << ": " << c.Css;
      EXPECT_FLOAT_EQ(Sides[2].fValue, c.Bottom) << Prop << ": " << c.Css;
      EXPECT_FLOAT_EQ(Sides[3].fValue, c.Left) << Prop << ": " << c.Css;
    }
  }
}

// One value is spread over four sides, but each side must keep its own Parent pointer: 10% is 5 of
// the height 50 and 20 of the width 200. Copying the whole measure from the top side would make
// the left and right read 5 as well.
TEST(StyleShorthand, CopiedSidesKeepTheirOwnPercentageBase) {
  TElementStyle S;
  int32_t W = 200, H = 50;
  for (int i : {1, 3}) S.Padding[i].Parent = &W;
  for (int i : {0, 2}) S.Padding[i].Parent = &H;
  ApplyCSS(S, "padding: 10%");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(S.Padding[i].fMUnit, muPercent);
  EXPECT_EQ(S.Padding[0].GetPixels(), 5);
  EXPECT_EQ(S.Padding[1].GetPixels(), 20);  // horizontal sides stay on the width
  EXPECT_EQ(S.Padding[3].GetPixels(), 20);
}

TEST(StyleShorthand, SingleSidesAutoAndUnits) {
  TElementStyle S;
  // The later margin-top replaces just the top of the shorthand, so the bottom stays 0 and the
  // sides stay auto. "margin-middle" names no side and changes nothing.
  ApplyCSS(S, "margin: 0 auto; margin-top: 2em; padding-left: 3pt; margin-middle: 9px");
  EXPECT_FLOAT_EQ(S.Margin[0].fValue, 2);
  EXPECT_EQ(S.Margin[0].fMUnit, muEM);
  EXPECT_TRUE(S.Margin[1].GetAuto());
  EXPECT_TRUE(S.Margin[3].GetAuto());
  EXPECT_FLOAT_EQ(S.Margin[2].fValue, 0);
  EXPECT_EQ(S.Padding[3].fMUnit, muPt);
}

TEST(StyleBorder, ShorthandsOnAllOrOneSide) {
  TElementStyle S;
  // A distinct text colour is set first, so a border that took it can be told from one that is
  // simply black.
  S.fTextColor = 0xFF112233;
  ApplyCSS(S, "border: 2px");
  // This has to follow the declarations: it puts the text colour into borders that were given
  // none.
  S.ResolveCurrentColor();
  for (const THtBorderStyle& B : S.Border) {
    EXPECT_EQ(B.Style, lsSolid);
    EXPECT_FLOAT_EQ(B.Width.fValue, 2);
    // No colour given: the text colour, as CSS's currentColor.
    EXPECT_EQ(B.Color, 0xFF112233u);
  }

  TElementStyle T;
  // Width and colour without a line style give a solid line, and the three other sides keep no
  // style and no colour.
  ApplyCSS(T, "border-top: 1px black");
  EXPECT_EQ(T.Border[0].Style, lsSolid);
  EXPECT_EQ(T.Border[0].Color, 0xFF000000u);
  EXPECT_EQ(T.Border[0].W(), 1);
  EXPECT_EQ(T.Border[1].Style, lsNone);
  EXPECT_EQ(T.Border[1].Color, NoColor);

  TElementStyle U;
  // Style and colour without a width give the medium width of 3 pixels.
  ApplyCSS(U, "border: dotted red");
  for (THtBorderStyle& B : U.Border) {
    EXPECT_EQ(B.Style, lsDotted);
    EXPECT_EQ(B.Color, 0xFFFF0000u);
    EXPECT_EQ(B.W(), 3);
  }

  TElementStyle V;
  // The order counts: the single sides come after the shorthand and replace what it set for left
  // and right.
  ApplyCSS(V, "border: solid; border-left: none; border-right: 4px dashed #00f");
  EXPECT_EQ(V.Border[3].Style, lsNone);
  EXPECT_EQ(V.Border[3].W(), 0);
  EXPECT_EQ(V.Border[1].Style, lsDashed);
  EXPECT_EQ(V.Border[1].W(), 4);
  EXPECT_EQ(V.Border[1].Color, 0xFF0000FFu);
  // A value with anything a border cannot take is dropped whole.
  for (const char* Bad :
       {"border-right: 9px dotted #00f, 9px", "border-right: 1px 2px", "border-right: wavy",
        "border-right: -1px solid", "border-right: 5% solid", "border-right: 3 solid",
        "border-right: solid dotted"}) {
    // Each bad value follows a good one on a new style. Two widths, two styles, an unknown style,
    // a negative width, a percentage, a number without a unit and a comma list each leave the
    // dashed 4px line as it was.
    TElementStyle B;
    ApplyCSS(B, std::string("border-right: 4px dashed #00f; ") + Bad);
    EXPECT_EQ(B.Border[1].Style, lsDashed) << Bad;
    EXPECT_EQ(B.Border[1].W(), 4) << Bad;
  }
}

TEST(StyleBorder, WidthKeywordsAndLonghands) {
  // thin, medium and thick are widths, not colour names.
  const struct {
    // Rows with longhands show that style and width may be set by separate declarations; the
    // keywords thin, medium and thick stand for 1, 3 and 5 pixels, in upper case too.
    const char* Css;
    int32_t Width;
  } Widths[] = {{"border: thin solid", 1},
                {"border: solid medium", 3},
                {"border: thick solid red", 5},
                {"border-style: solid; border-width: THICK", 5},
                {"border-style: solid", 3},
                {"border: solid; border-top-width: thin", 1},
                {"border: solid 0; border-style: dotted", 0}};
  // The first side stands for the border. In the last row a width given as 0 stays 0 when the
  // style changes later, while a style that never got a width is drawn 3 pixels wide.
  for (const auto& c : Widths) {
    TElementStyle S;
    S.fTextColor = 0xFF010203;
    ApplyCSS(S, c.Css);
    S.ResolveCurrentColor();
    EXPECT_EQ(S.Border[0].W(), c.Width) << c.Css;
    EXPECT_NE(S.Border[0].Color, 0u) << c.Css;  // never a lost colour
  }

  TElementStyle S;
  S.fTextColor = 0xFF445566;
  // Style, width and colour of a side are kept separately, so their order is free: the left side
  // gets its width before it has a style.
  ApplyCSS(S,
           "border-top-style: dashed; border-right-style: solid; border-right-width: 7px;"
           "border-right-color: lime; border-bottom-color: red; border-left-width: 2px;"
           "border-left-style: double; border-top-color: currentColor");
  S.ResolveCurrentColor();
  EXPECT_EQ(S.Border[0].Style, lsDashed);
  // The top side was given a style but no width, so it reads as 3 pixels.
  EXPECT_EQ(S.Border[0].W(), 3);
  EXPECT_EQ(S.Border[0].Color, 0xFF445566u);
  EXPECT_EQ(S.Border[1].W(), 7);
  EXPECT_EQ(S.Border[1].Color, 0xFF00FF00u);
  EXPECT_EQ(S.Border[2].Style, lsNone);  // a colour alone draws nothing
  EXPECT_EQ(S.Border[2].W(), 0);
  EXPECT_EQ(S.Border[3].Style, lsDouble);
  EXPECT_EQ(S.Border[3].W(), 2);
  EXPECT_EQ(S.Border[3].Color, 0xFF445566u);  // no colour given: the text colour

  // Hidden takes no room, like none.
  ApplyCSS(S, "border-style: hidden");
  for (THtBorderStyle& B : S.Border) EXPECT_EQ(B.W(), 0);
}

TEST(StyleBorder, ShorthandKeepsCornerRadii) {
  TElementStyle S;
  // The border shorthand comes last on purpose: it sets width, style and colour of each side and
  // must leave the radius stored beside them alone.
  ApplyCSS(S, "border-radius: 4px 8px; border: 1px solid red");
  EXPECT_EQ(S.Border[0].Radius.GetPixels(), 4);
  EXPECT_EQ(S.Border[1].Radius.GetPixels(), 8);
  EXPECT_EQ(S.Border[2].Radius.GetPixels(), 4);
  EXPECT_EQ(S.Border[3].Radius.GetPixels(), 8);
  EXPECT_EQ(S.MaxBorderRadius(), 8);
  // The corners alternate between 4 and 8, so a single radius of 4 does not describe the box;
  // after the next declaration all four are 6.
  EXPECT_FALSE(S.BorderOneRadius(4));
  ApplyCSS(S, "border-radius: 6px");
  EXPECT_TRUE(S.BorderOneRadius(6));
  // Single corners follow the clockwise order: bottom left is index 3 and top right is index 1.
  ApplyCSS(S, "border-bottom-left-radius: 1px; border-top-right-radius: 2px");
  EXPECT_EQ(S.Border[3].Radius.GetPixels(), 1);
  EXPECT_EQ(S.Border[1].Radius.GetPixels(), 2);
}

TEST(StyleBorder, StyleWidthAndColourLists) {
  TElementStyle S;
  // Two styles go to top and bottom and to left and right, by the same rule as margins.
  ApplyCSS(S, "border-style: solid dashed");
  EXPECT_EQ(S.Border[0].Style, lsSolid);
  EXPECT_EQ(S.Border[2].Style, lsSolid);
  EXPECT_EQ(S.Border[1].Style, lsDashed);
  EXPECT_EQ(S.Border[3].Style, lsDashed);
  for (THtBorderStyle& B : S.Border) EXPECT_EQ(B.W(), 3);  // a width of 0 becomes 3 px

  // With three widths the left side takes the 2 pixels of the right one.
  ApplyCSS(S, "border-width: 1px 2px 3px");
  EXPECT_EQ(S.Border[0].W(), 1);
  EXPECT_EQ(S.Border[1].W(), 2);
  EXPECT_EQ(S.Border[2].W(), 3);
  EXPECT_EQ(S.Border[3].W(), 2);

  // A word that is not a line style makes the whole list invalid.
  ApplyCSS(S, "border-style: none wavy double");
  EXPECT_EQ(S.Border[0].Style, lsSolid);
  EXPECT_EQ(S.Border[1].Style, lsDashed);
  // The same list with a valid word in the middle is taken, which shows that "wavy" alone had
  // spoiled the one before.
  ApplyCSS(S, "border-style: none solid double");
  EXPECT_EQ(S.Border[0].Style, lsNone);
  EXPECT_EQ(S.Border[1].Style, lsSolid);
  EXPECT_EQ(S.Border[2].Style, lsDouble);
  EXPECT_EQ(S.Border[3].Style, lsSolid);

  ApplyCSS(S, "border-color: red blue");
  EXPECT_EQ(S.Border[0].Color, 0xFFFF0000u);
  EXPECT_EQ(S.Border[1].Color, 0xFF0000FFu);
  EXPECT_EQ(S.Border[2].Color, 0xFFFF0000u);
  EXPECT_EQ(S.Border[3].Color, 0xFF0000FFu);
  EXPECT_EQ(S.BorderColor(), 0xFFFF0000u);

  ApplyCSS(S, "border-color: green 5px");  // not a colour list: dropped
  EXPECT_EQ(S.Border[0].Color, 0xFFFF0000u);
  // rgb() counts as one entry of the list in spite of its commas, and "transparent" is stored as
  // NoColor.
  ApplyCSS(S, "border-color: rgb(0, 128, 0) transparent");
  EXPECT_EQ(S.Border[0].Color, 0xFF008000u);
  EXPECT_EQ(S.Border[1].Color, NoColor);

  // One length serves both directions; given two, the first is horizontal and the second vertical.
  ApplyCSS(S, "border-collapse: collapse; border-spacing: 4px");
  EXPECT_EQ(S.BorderCollapse, bcCollapse);
  EXPECT_EQ(S.BorderSpacingX.GetPixels(), 4);
  EXPECT_EQ(S.BorderSpacingY.GetPixels(), 4);
  ApplyCSS(S, "border-spacing: 2px 6px");
  EXPECT_EQ(S.BorderSpacingX.GetPixels(), 2);
  EXPECT_EQ(S.BorderSpacingY.GetPixels(), 6);
  // Negative spacing is refused, so the 2 pixels set before remain.
  ApplyCSS(S, "border-spacing: -1px");
  EXPECT_EQ(S.BorderSpacingX.GetPixels(), 2);
}

TEST(StyleBorder, PresenceAndUniformity) {
  TElementStyle S;
  EXPECT_FALSE(S.BorderPresent());
  // Four sides without a line are alike, so a new style already counts as uniform although it has
  // no border.
  EXPECT_TRUE(S.BorderOneStyle());
  // A solid line of width 0 is not a present border: style and width must both be there.
  ApplyCSS(S, "border: 0 solid");
  EXPECT_FALSE(S.BorderPresent());
  ApplyCSS(S, "border-left: 2px solid red");
  EXPECT_TRUE(S.BorderPresent());
  EXPECT_FALSE(S.BorderOneStyle());
  // This overwrites the differing left side, which makes the four sides uniform again.
  S.SetSolidBorder(1, 0xFF000000);
  EXPECT_TRUE(S.BorderOneStyle());
  S.SetBorderColor(0xFF00FF00);
  for (const THtBorderStyle& B : S.Border) EXPECT_EQ(B.Color, 0xFF00FF00u);
  // A side turned off by a shorthand keeps no width that would count.
  TElementStyle N;
  ApplyCSS(N, "border-top: 5px solid; border-top: none; border-left: 0 solid");
  EXPECT_FALSE(N.BorderPresent());
  S.SetBorderColor(0);  // 0 is remembered but not spread
  EXPECT_EQ(S.BorderColor(), 0u);
  EXPECT_EQ(S.Border[2].Color, 0xFF00FF00u);
}

struct KeywordCase {
  const char* Css;
  int Expected;
  // Converts one field to int, so that fields of different enum types fit into one table. The
  // lambdas capture nothing and therefore convert to plain function pointers.
  int (*Read)(const TElementStyle&);
};

TEST(StyleKeywords, MapByPrefixIgnoringCaseAndDashes) {
  // Rows with a word the property does not take, such as "flex", "sticky" or "hebrew", expect the
  // initial value of a new style. The list-style rows show that the type is found before or after
  // the position word.
  const KeywordCase Cases[] = {
      {"display: inline-block", dsInlineBlock,
       [](const TElementStyle& s) { return int(s.fDisplay); }},
      {"display: TABLE-CELL", dsTableCell, [](const TElementStyle& s) { return int(s.fDisplay); }},
      {"display: list-item", dsListItem, [](const TElementStyle& s) { return int(s.fDisplay); }},
      {"display: table-header-group", dsTableHeaderGroup,
       [](const TElementStyle& s) { return int(s.fDisplay); }},
      {"display: inline-table", dsInlineTable,
       [](const TElementStyle& s) { return int(s.fDisplay); }},
      {"display: table-column-group", dsTableColumnGroup,
       [](const TElementStyle& s) { return int(s.fDisplay); }},
      {"table-layout: FIXED", tlFixed, [](const TElementStyle& s) { return int(s.TableLayout); }},
      {"caption-side: bottom", cpBottom, [](const TElementStyle& s) { return int(s.CaptionSide); }},
      {"empty-cells: hide", ecsHide, [](const TElementStyle& s) { return int(s.EmptyCells); }},
      {"empty-cells: collapse", ecsShow, [](const TElementStyle& s) { return int(s.EmptyCells); }},
      {"display: flex", dsInline, [](const TElementStyle& s) { return int(s.fDisplay); }},
      {"position: absolute", epAbsolute, [](const TElementStyle& s) { return int(s.fPosition); }},
      {"position: sticky", epStatic, [](const TElementStyle& s) { return int(s.fPosition); }},
      {"overflow-y: scroll", eoScroll, [](const TElementStyle& s) { return int(s.OverflowY); }},
      {"white-space: pre-wrap", wsPreWrap,
       [](const TElementStyle& s) { return int(s.WhiteSpace); }},
      {"white-space: nowrap", wsNowrap, [](const TElementStyle& s) { return int(s.WhiteSpace); }},
      {"cursor: crosshair", ecCrossHair,
       [](const TElementStyle& s) { return int(s.ElementCursor); }},
      {"vertical-align: middle", vaMiddle, [](const TElementStyle& s) { return int(s.VAlign); }},
      {"vertical-align: inherit", vaBaseLine, [](const TElementStyle& s) { return int(s.VAlign); }},
      {"direction: rtl", cdRTL, [](const TElementStyle& s) { return int(s.Direction); }},
      {"resize: horizontal", erHorizontal, [](const TElementStyle& s) { return int(s.Resize); }},
      {"draggable: true", dgTrue, [](const TElementStyle& s) { return int(s.Draggable); }},
      {"page-break-after: always", pbAlways,
       [](const TElementStyle& s) { return int(s.PageBreakAfter); }},
      {"page-break-inside: avoid", pbAvoid,
       [](const TElementStyle& s) { return int(s.PageBreakInside); }},
      {"page-break-before: right", pbRight,
       [](const TElementStyle& s) { return int(s.PageBreakBefore); }},
      {"background-repeat: no-repeat", brNoRepeat,
       [](const TElementStyle& s) { return int(s.Background.BgRepeat); }},
      {"background-attachment: fixed", baFixed,
       [](const TElementStyle& s) { return int(s.Background.Attachment); }},
      {"list-style-type: square", lstSquare,
       [](const TElementStyle& s) { return int(s.ListStyleType); }},
      {"list-style: square inside", lstSquare,
       [](const TElementStyle& s) { return int(s.ListStyleType); }},
      {"list-style-type: disc", lstDisk,
       [](const TElementStyle& s) { return int(s.ListStyleType); }},
      {"list-style-type: decimal", lstDecimal,
       [](const TElementStyle& s) { return int(s.ListStyleType); }},
      {"list-style: inside lower-latin", lstLowerAlpha,
       [](const TElementStyle& s) { return int(s.ListStyleType); }},
      {"list-style-type: hebrew", lstCircle,  // unknown: unchanged
       [](const TElementStyle& s) { return int(s.ListStyleType); }},
      {"visibility: Hidden", viHidden, [](const TElementStyle& s) { return int(s.Visibility); }},
      {"float: left", fLeft, [](const TElementStyle& s) { return int(s.Float); }},
  };
  for (const KeywordCase& c : Cases) {
    // Each row needs a new style: with a shared one, a refused keyword would show the value of an
    // earlier row.
    TElementStyle S;
    ApplyCSS(S, c.Css);
    EXPECT_EQ(c.Read(S), c.Expected) << c.Css;
  }
}

TEST(StyleKeywords, OverflowAndFloatSideEffects) {
  TElementStyle S;
  // The shorthand sets both axes, and the unknown word applied next leaves them hidden.
  ApplyCSS(S, "overflow: hidden");
  EXPECT_EQ(S.OverflowX, eoHidden);
  EXPECT_EQ(S.OverflowY, eoHidden);
  ApplyCSS(S, "overflow: bogus");
  EXPECT_EQ(S.OverflowY, eoHidden);

  TElementStyle F;
  ApplyCSS(F, "float: right");
  EXPECT_EQ(F.Float, fRight);
  EXPECT_EQ(F.fDisplay, dsBlock);  // floating inline boxes become blocks
  TElementStyle G;
  // The display is set before the float here, and a table cell stays what it is; the change to
  // block in the case above concerns an inline box.
  ApplyCSS(G, "display: table-cell; float: left");
  EXPECT_EQ(G.fDisplay, dsTableCell);

  TElementStyle P;
  // The name in the brackets goes to RunningBlock and the keyword itself to the position.
  ApplyCSS(P, "position: running(header)");
  EXPECT_EQ(P.fPosition, epRunning);
  EXPECT_EQ(P.RunningBlock, u"header");
  // The size property stores its text in the same field, so it replaces the name put there by the
  // position.
  ApplyCSS(P, "size: 210mm 297mm");
  EXPECT_EQ(P.RunningBlock, u"210mm 297mm");
}

// Clear is a set of sides that each valid declaration replaces as a whole: after "both", "right"
// takes the left side out again.
TEST(StyleKeywords, ClearTakesExactWords) {
  TElementStyle S;
  ApplyCSS(S, "clear: both");
  EXPECT_TRUE(S.Clear.Contains(csLeft) && S.Clear.Contains(csRight));
  ApplyCSS(S, "clear: right");
  EXPECT_FALSE(S.Clear.Contains(csLeft));
  EXPECT_TRUE(S.Clear.Contains(csRight));
  // Capitals are not matched here, unlike in the keyword table above, so the right side from the
  // declaration before is still set.
  ApplyCSS(S, "clear: LEFT");
  EXPECT_TRUE(S.Clear.Contains(csRight));
}

TEST(StyleKeywords, ZIndexIntegersAutoAndOutOfRange) {
  // Values past 32 bits keep their order at the ends of the range and never
  // turn into auto.
  const struct {
    const char* Css;
    // The ends of the range are 2147483520 and its negative, 128 short of 2^31. Even -2147483647,
    // which would fit into 32 bits, is moved to the end, where it compares equal to values beyond
    // it.
    int32_t Want;
  } Cases[] = {{"z-index: 5", 5},
               {"z-index: -100", -100},
               {"z-index: auto", ZOrderAuto},
               {"z-index: -2147483647", -2147483520},
               {"z-index: -2147483649", -2147483520},
               {"z-index: 2147483648", 2147483520}};
  for (const auto& C : Cases) {
    TElementStyle S;
    ApplyCSS(S, C.Css);
    EXPECT_EQ(S.ZOrder, C.Want) << C.Css;
  }
  TElementStyle S;
  ApplyCSS(S, "z-index: 7");
  ApplyCSS(S, "z-index: 1.5");
  EXPECT_EQ(S.ZOrder, 7) << "not an integer: dropped";
}

TEST(StyleFont, WeightStyleAndDecoration) {
  TElementStyle S;
  ApplyCSS(S, "font-weight: bold; font-style: italic; text-decoration: line-through");
  EXPECT_TRUE(S.TextStyle.Contains(fsBold));
  EXPECT_TRUE(S.TextStyle.Contains(fsItalic));
  EXPECT_TRUE(S.TextStyle.Contains(fsStrikeOut));

  // Without a parent element "inherit" gives the initial value.
  ApplyCSS(S, "font-weight: inherit; font-style: inherit");
  EXPECT_FALSE(S.TextStyle.Contains(fsBold));
  EXPECT_FALSE(S.TextStyle.Contains(fsItalic));
  // Both flags are switched on again first; after "inherit" they are already off, and "normal"
  // would have nothing to remove.
  ApplyCSS(S, "font-weight: bold; font-style: italic");
  ApplyCSS(S, "font-weight: normal; font-style: normal");
  EXPECT_FALSE(S.TextStyle.Contains(fsBold));
  EXPECT_FALSE(S.TextStyle.Contains(fsItalic));

  // The limit lies between 500 and 600. "bolder" and "lighter" give a plain yes and no, as there
  // is no parent weight to start from.
  struct {
    const char* Weight;
    bool Bold;
  } Weights[] = {
      {"700", true}, {"600", true}, {"bolder", true}, {"500", false}, {"lighter", false}};
  for (auto& w : Weights) {
    TElementStyle W;
    ApplyCSS(W, std::string("font-weight: ") + w.Weight);
    EXPECT_EQ(W.TextStyle.Contains(fsBold), w.Bold) << w.Weight;
  }
  TElementStyle O;
  ApplyCSS(O, "font-style: oblique");
  EXPECT_TRUE(O.TextStyle.Contains(fsItalic));

  TElementStyle D;
  // Decorations add up over declarations: the second keeps the underline of the first, and "none"
  // clears both.
  ApplyCSS(D, "text-decoration: underline; text-decoration: line-through");
  EXPECT_TRUE(D.TextStyle.Contains(fsUnderline));
  EXPECT_TRUE(D.TextStyle.Contains(fsStrikeOut));
  ApplyCSS(D, "text-decoration: none");
  EXPECT_FALSE(D.TextStyle.Contains(fsUnderline));
  EXPECT_FALSE(D.TextStyle.Contains(fsStrikeOut));
}

TEST(StyleFont, FamilyTakesTheFirstName) {
  // The name ends at the first comma and loses its quotes; an unquoted name of several words is
  // joined with spaces. The generic "monospace" is replaced by a real font name.
  struct {
    const char* Css;
    const char16_t* Name;
  } Cases[] = {
      {"font-family: 'Times New Roman', serif", u"Times New Roman"},
      {"font-family: Arial, sans-serif", u"Arial"},
      {"font-family: Verdana", u"Verdana"},
      {"font-family: Trebuchet MS, Arial", u"Trebuchet MS"},
      {"font-family: monospace", u"Courier New"},
  };
  for (auto& c : Cases) {
    TElementStyle S;
    ApplyCSS(S, c.Css);
    EXPECT_EQ(S.FontName, c.Name) << c.Css;
  }
  TElementStyle S;
  ApplyCSS(S, "font-family: Georgia; font-family: inherit");  // no parent: the initial font
  EXPECT_EQ(S.FontName, u"");
}

TEST(StyleFont, FontShorthand) {
  // A shorthand that changed or used up its stored tokens while being read would pass the first
  // round and fail the second.
  for (int i = 0; i < 2; ++i) {  // the same stored declaration applied to two styles
    TElementStyle S;
    ApplyCSS(S, "font: bold 14px Verdana");
    EXPECT_TRUE(S.TextStyle.Contains(fsBold));
    EXPECT_EQ(S.IntFontSize, 14);
    EXPECT_EQ(S.FontName, u"Verdana");
  }
  TElementStyle T;
  // The underline is set by hand to show that the shorthand adds its own flags without clearing
  // the set.
  T.TextStyle.Include(fsUnderline);
  ApplyCSS(T, "font: italic 12px/1.5 'Open Sans', Arial, sans-serif");
  EXPECT_EQ(T.IntFontSize, 12);  // the line height does not replace the size
  // The number after the slash is kept as 1.5, without being turned into pixels.
  EXPECT_FLOAT_EQ(T.LineHeight.fValue, 1.5f);
  EXPECT_EQ(T.FontName, u"Open Sans");
  EXPECT_TRUE(T.TextStyle.Contains(fsItalic));
  EXPECT_TRUE(T.TextStyle.Contains(fsUnderline));  // nothing is removed

  TElementStyle U;
  // The size is 10 times 96 / 72, or 13.33, which rounds to 13 pixels. The unquoted family runs up
  // to the comma.
  ApplyCSS(U, "font: normal 10pt Times New Roman, serif");
  EXPECT_EQ(U.FontName, u"Times New Roman");
  EXPECT_EQ(U.IntFontSize, 13);
}

TEST(StyleFont, SizeInEveryUnit) {
  struct {
    const char* Css;
    // Points are scaled by 96 / 72, so 12pt is 16, and 150% and 1.5rem are both 24. "large" is not
    // read as a size, which leaves the 0 of a new style.
    int32_t Px;
  } Cases[] = {{"font-size: 12pt", 16}, {"font-size: 20px", 20},   {"font-size: 2em", 32},
               {"font-size: 150%", 24}, {"font-size: 1.5rem", 24}, {"font-size: large", 0}};
  for (auto& c : Cases) {
    TElementStyle S;  // no parent element: em and % refer to the initial 16 px
    ApplyCSS(S, c.Css);
    EXPECT_EQ(S.IntFontSize, c.Px) << c.Css;
  }
}

TEST(StyleColour, ColoursAndBackgrounds) {
  TElementStyle S;
  // Short hex digits are doubled, so 0, f, 8 become 00, FF, 88 with full alpha in front.
  ApplyCSS(S, "color: #0f8; background-color: rgba(0,0,255,0.5)");
  EXPECT_EQ(S.fTextColor, 0xFF00FF88u);
  EXPECT_EQ(S.Background.Color, 0x800000FFu);
  // Values that are no colour leave the colour as it was.
  for (const char* Bad : {"color: 12px", "color: #12", "color: #ggg", "color: nocolour",
                          "color: red blue", "background-color: none"}) {
    // Both colours are checked after each bad value, so a text colour that spilled into the
    // background would be noticed as well.
    ApplyCSS(S, Bad);
    EXPECT_EQ(S.fTextColor, 0xFF00FF88u) << Bad;
    EXPECT_EQ(S.Background.Color, 0x800000FFu) << Bad;
  }
  ApplyCSS(S, "color: Inherit");  // keywords ignore case; no parent element: black
  EXPECT_EQ(S.fTextColor, 0xFF000000u);
  ApplyCSS(S, "background-color: TRANSPARENT");
  EXPECT_EQ(S.Background.Color, NoColor);
  ApplyCSS(S, "background: url(i.png) red repeat-y");
  EXPECT_EQ(S.Background.Image, u"i.png");
  EXPECT_EQ(S.Background.Color, 0xFFFF0000u);
  EXPECT_EQ(S.Background.BgRepeat, brRepeatY);
  // The longhand replaces the image alone, in contrast to the shorthand below.
  ApplyCSS(S, "background-image: url(j.png)");
  EXPECT_EQ(S.Background.Image, u"j.png");
  // The shorthand sets every part: what it leaves out is reset.
  ApplyCSS(S, "background: blue");
  EXPECT_TRUE(S.Background.Image.empty());
  EXPECT_EQ(S.Background.BgRepeat, brRepeat);
  EXPECT_EQ(S.Background.Color, 0xFF0000FFu);
}

TEST(StyleColour, BackgroundPosition) {
  // Keywords in either order, lengths and percentages, in the shorthand too;
  // position keywords are not colours.
  const struct {
    // Keywords become percentages: left and top are 0, center is 50, right and bottom are 100. An
    // axis that is not mentioned is 50%. Two keywords may be swapped, but a length in first place
    // is horizontal, so "5px left" is refused, as are two words for one axis and numbers other
    // than 0 without a unit.
    const char* Css;
    float X;
    TMeasureUnit XU;
    float Y;
    TMeasureUnit YU;
  } Cases[] = {
      {"background-position: right bottom", 100, muPercent, 100, muPercent},
      {"background-position: bottom right", 100, muPercent, 100, muPercent},
      {"background-position: top", 50, muPercent, 0, muPercent},
      {"background-position: left", 0, muPercent, 50, muPercent},
      {"background-position: center top", 50, muPercent, 0, muPercent},
      {"background-position: 10px", 10, muPX, 50, muPercent},
      {"background-position: 10px 2em", 10, muPX, 2, muEM},
      {"background-position: 25% bottom", 25, muPercent, 100, muPercent},
      {"background-position: left 5px", 0, muPercent, 5, muPX},
      {"background: green url(a.png) no-repeat top right", 100, muPercent, 0, muPercent},
      {"background: 50% 0 url(a.png) lime", 50, muPercent, 0, muPX},
      // Not positions: left as they were.
      {"background-position: 1px 2px; background-position: top left 3px", 1, muPX, 2, muPX},
      {"background-position: 1px 2px; background-position: left right", 1, muPX, 2, muPX},
      {"background-position: 1px 2px; background-position: 5px left", 1, muPX, 2, muPX},
      {"background-position: 1px 2px; background-position: 3 4", 1, muPX, 2, muPX},
  };
  for (const auto& c : Cases) {
    TElementStyle S;
    ApplyCSS(S, c.Css);
    const TElementBackground& B = S.Background;
    // Exact comparison is fine here, as these small whole numbers have no rounding error in a
    // float.
    EXPECT_EQ(B.PosX.fValue, c.X) << c.Css;
    EXPECT_EQ(B.PosX.fMUnit, c.XU) << c.Css;
    EXPECT_EQ(B.PosY.fValue, c.Y) << c.Css;
    EXPECT_EQ(B.PosY.fMUnit, c.YU) << c.Css;
  }
  TElementStyle S;
  // The position words come after the colour and must not replace it or the repeat mode.
  ApplyCSS(S, "background: green url(a.png) no-repeat top right");
  EXPECT_EQ(S.Background.Color, 0xFF008000u);
  EXPECT_EQ(S.Background.BgRepeat, brNoRepeat);
}

TEST(StyleValidity, ForbiddenValuesAreDropped) {
  // Each declaration after the first is invalid and keeps the first's value.
  const struct {
    // A few rows show the other side of the rules: an explicit plus sign, a 0 without a unit and a
    // negative left offset are valid and replace the first value.
    const char* Css;
    float Value;
    // A pointer to the member to read, which lets one loop check different lengths of the style.
    TMeasure TElementStyle::*Field;
  } Cases[] = {
      {"width: 10px; width: -5px", 10, &TElementStyle::Width},
      {"width: 10px; width: 50zu", 10, &TElementStyle::Width},
      {"width: 10px; width: 20", 10, &TElementStyle::Width},
      {"width: 10px; width: 1px 2px", 10, &TElementStyle::Width},
      {"width: 10px; width: +20px", 20, &TElementStyle::Width},
      {"width: 10px; width: 0", 0, &TElementStyle::Width},
      {"height: 10px; height: -1em", 10, &TElementStyle::Height},
      {"min-height: 10px; min-height: 3s", 10, &TElementStyle::MinHeight},
      {"left: 10px; left: -5px", -5, &TElementStyle::Left},
      {"top: 10px; top: 7", 10, &TElementStyle::Top},
      {"font-size: 10px; font-size: -2px", 10, &TElementStyle::FontSize},
  };
  for (const auto& c : Cases) {
    TElementStyle S;
    ApplyCSS(S, c.Css);
    EXPECT_FLOAT_EQ((S.*c.Field).fValue, c.Value) << c.Css;
  }
  TElementStyle S;
  // The second padding is dropped whole because of its -3px, so its valid 2px does not appear
  // either. Margins may be negative.
  ApplyCSS(S, "padding: 1px; padding: 2px -3px; padding-left: -1px; margin: 1px -2px");
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(S.Padding[i].fValue, 1) << i;
  EXPECT_FLOAT_EQ(S.Margin[1].fValue, -2);
  // Five values are too many and a bare 4 has no unit, so the top margin is still the 1px from
  // before.
  ApplyCSS(S, "margin: 5px 2px 3px 4px 6px; margin-top: 4");
  EXPECT_FLOAT_EQ(S.Margin[0].fValue, 1);
}

TEST(StyleSizes, LengthProperties) {
  TElementStyle S;
  EXPECT_TRUE(S.Width.GetAuto());
  EXPECT_TRUE(S.Left.GetAuto());
  ApplyCSS(S,
           "width: 100px; height: 2em; left: 1px; top: 2px; right: 3px; bottom: 4px;"
           "min-width: 5px; max-width: 6px; min-height: 7px; max-height: 8px; line-height: 9px");
  EXPECT_EQ(S.Width.GetPixels(), 100);
  EXPECT_EQ(S.Height.fMUnit, muEM);
  // The pointers are in the order of the 1px to 9px declarations above, so entry i must read i +
  // 1. A new length has to be added at the same place in both lists.
  TMeasure* M[] = {&S.Left,     &S.Top,       &S.Right,     &S.Bottom,    &S.MinWidth,
                   &S.MaxWidth, &S.MinHeight, &S.MaxHeight, &S.LineHeight};
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(M[i]->GetAuto());
    EXPECT_EQ(M[i]->GetPixels(), i + 1);
  }
  ApplyCSS(S, "width: auto");
  EXPECT_TRUE(S.Width.GetAuto());
}

TEST(StyleOpacityAndZoom, NumbersPercentagesAndKeywords) {
  TElementStyle S;
  ApplyCSS(S, "opacity: 0.25");
  EXPECT_FLOAT_EQ(S.fOpacity, 0.25f);
  ApplyCSS(S, "opacity: inherit");  // no parent element: the initial 1
  EXPECT_FLOAT_EQ(S.fOpacity, 1.0f);
  // A percentage is stored as a fraction, and values above 1 are cut to 1.
  ApplyCSS(S, "opacity: 50%");
  EXPECT_FLOAT_EQ(S.fOpacity, 0.5f);
  ApplyCSS(S, "opacity: 3");
  EXPECT_FLOAT_EQ(S.fOpacity, 1.0f);

  TElementStyle Z;
  // The zoom is applied last and must still reach what came before. The font grows from 10 to 20
  // pixels and the width from 30 to 60; the margin of 1em is 20 and not 40, because the font size
  // already contains the zoom.
  ApplyCSS(Z, "font-size: 10px; margin-left: 1em; width: 30px; zoom: 2");
  EXPECT_FLOAT_EQ(Z.Zoom, 2);
  EXPECT_EQ(Z.IntFontSize, 20);
  EXPECT_EQ(Z.Margin[3].GetPixels(), 20);
  EXPECT_EQ(Z.Width.GetPixels(), 60);
  // A new zoom replaces the old one: 30 times 1.5 is 45, not 90. The width was read just before,
  // so its cached pixels have to be dropped for this to hold.
  ApplyCSS(Z, "zoom: 150%");
  EXPECT_FLOAT_EQ(Z.Zoom, 1.5f);
  EXPECT_EQ(Z.Width.GetPixels(), 45);
  // Zero, a negative number and an unknown word are each refused, which leaves 1.5.
  ApplyCSS(Z, "zoom: 0; zoom: -1; zoom: bogus");
  EXPECT_FLOAT_EQ(Z.Zoom, 1.5f);
  ApplyCSS(Z, "zoom: normal");
  EXPECT_FLOAT_EQ(Z.Zoom, 1);
}

TEST(StyleShadowsAndTransform, CreatedOnFirstUse) {
  TElementStyle S;
  // A style without a shadow declaration has no shadow object, so the pointer must be tested
  // before use; NoShadow can be asked either way.
  EXPECT_EQ(S.BoxShadow, nullptr);
  EXPECT_TRUE(S.NoShadow());
  ApplyCSS(S,
           "box-shadow: 2px 3px 4px #808080; text-shadow: red 1px 1px; transform: translate(5px)");
  ASSERT_NE(S.BoxShadow, nullptr);
  EXPECT_FALSE(S.NoShadow());
  // The new object points back to the style that owns it, since its lengths take zoom and font
  // size from there.
  EXPECT_EQ(S.BoxShadow->HOffset.Style, &S);
  EXPECT_EQ(S.BoxShadow->Color, 0xFF808080u);
  ASSERT_NE(S.TextShadow, nullptr);
  EXPECT_EQ(S.TextShadow->Color, 0xFFFF0000u);
  ASSERT_NE(S.Transform, nullptr);
  EXPECT_EQ(S.Transform->Style, &S);
  EXPECT_FLOAT_EQ(S.Transform->X(0, 0), 5);
}

TEST(StyleTable, UnknownAndMisspelledPropertiesAreIgnored) {
  // The untouched second style is what the first one is compared with.
  TElementStyle S, Fresh;
  ApplyCSS(S,
           "colour: red; z-index: 5; margn: 5px; border-top-wide: 3px;"
           "letter-spacing: 2px; outlines: 1px solid red; background-origin: content-box;"
           "-webkit-border-radius: 3px; _zoom: 3; 1px: 2px;"
           "marginx: 1px; paddings: 2px; q: 1");
  // Same does not compare ZOrder, so the z-index among these declarations does not make the styles
  // differ. The fields that the near-miss names might have hit are also read one by one below.
  EXPECT_TRUE(S.Same(&Fresh, true));
  EXPECT_TRUE(S.Same(&Fresh, false));
  EXPECT_EQ(S.Border[0].Style, lsNone);
  EXPECT_EQ(S.Background.Origin, boPaddingBox);
  EXPECT_FLOAT_EQ(S.Zoom, 1);
  EXPECT_EQ(S.Margin[3].fValue, 0);
}

TEST(StyleTable, PropertyNamesIgnoreCase) {
  TElementStyle S;
  // Here the property names vary in case, and "Block" shows it for a value too.
  ApplyCSS(S, "MARGIN-TOP: 5px; Display: Block; COLOR: red");
  EXPECT_EQ(S.Margin[0].GetPixels(), 5);
  EXPECT_EQ(S.fDisplay, dsBlock);
  EXPECT_EQ(S.fTextColor, 0xFFFF0000u);
}

TEST(StyleTable, ContentWithoutElementIsHarmless) {
  TElementStyle S;
  // No element is attached that content or transition could act on; the alignment at the end shows
  // that the remaining declarations are still applied.
  ApplyCSS(S, "content: 'x'; transition: width 2s; text-align: center");
  EXPECT_EQ(S.HAlign, thCenter);
}

TEST(StyleTransitions, OneEntryPerPropertyWithItsTime) {
  TElementStyle S;
  // Each declaration adds to the list instead of replacing it, with one entry per property name.
  ApplyCSS(S,
           "transition: width 2s; transition: height 20s; transition: color; "
           "transition: opacity 150ms ease-in; transition: width 5s");
  ASSERT_NE(S.Transitions, nullptr);
  // Gives the stored time in milliseconds, or -1 if the property has no entry. The list hands out
  // its objects by a general type, hence the cast.
  auto Time = [&](const char16_t* Name) {
    int32_t i = S.Transitions->IndexOf(Name);
    return i < 0 ? -1 : static_cast<TTransition*>(S.Transitions->GetObject(i))->Time;
  };
  EXPECT_EQ(Time(u"width"), 2000);  // an existing entry keeps its time
  // The 20 s asked for are cut to 10 s.
  EXPECT_EQ(Time(u"height"), 10000);
  EXPECT_EQ(Time(u"color"), -1);  // no time, no entry
  EXPECT_EQ(Time(u"opacity"), 150);
}

struct AlignCase {
  const char16_t* Text;
  THAlign Align;
};

TEST(StyleHelpers, DecodeAlignAndFontSize) {
  // Case is ignored. An empty text and words that are not known, "middle" among them, fall back to
  // left, while "inherit" has a value of its own to be resolved later.
  const AlignCase Aligns[] = {{u"", thLeftJustify},     {u"none", thLeftJustify},
                              {u"Center", thCenter},    {u"middle", thLeftJustify},
                              {u"justify", thJustify},  {u"RIGHT", thRightJustify},
                              {u"left", thLeftJustify}, {u"inherit", thInherit}};
  for (const AlignCase& c : Aligns) EXPECT_EQ(DecodeAlign(c.Text), c.Align) << Utf16ToUtf8(c.Text);

  // Small bare numbers are steps of a scale, so 1, 3 and 7 give 10, 14 and 36, while 20 and a
  // number with "pt" stand for themselves. Text that cannot be read, a sign or a negative size
  // gives 10.
  struct {
    const char16_t* Text;
    int32_t Size;
  } Sizes[] = {{u"3", 14},  {u"1", 10}, {u"7", 36},  {u"12pt", 12}, {u"x", 10}, {u"-2", 10},
               {u"20", 20}, {u"0", 0},  {u"+1", 10}, {u"xxpt", 10}, {u"", 10},  {u"-3pt", 10}};
  for (auto& c : Sizes) EXPECT_EQ(DecodeFontSize(c.Text), c.Size) << Utf16ToUtf8(c.Text);
}

TEST(StyleHelpers, AlignResolvesInheritAndDirection) {
  TElementStyle S;
  EXPECT_EQ(S.GetAlign(), thLeftJustify);
  // Right-to-left text mirrors the sides: the initial left reads as right, a declared right reads
  // as left, and center stays.
  S.Direction = cdRTL;
  EXPECT_EQ(S.GetAlign(), thRightJustify);
  ApplyCSS(S, "text-align: right");
  EXPECT_EQ(S.GetAlign(), thLeftJustify);
  ApplyCSS(S, "text-align: center");
  EXPECT_EQ(S.GetAlign(), thCenter);
}

TEST(StyleHelpers, PseudoClassChangesAreReported) {
  TElementStyle S;
  // The result tells whether the set of states changed: switching hover on twice reports a change
  // just the first time, and switching off a state that was not on reports none.
  EXPECT_TRUE(S.ApplyPseudoClass(pcHover, true));
  EXPECT_FALSE(S.ApplyPseudoClass(pcHover, true));
  EXPECT_TRUE(S.CurrentPC.Contains(pcHover));
  EXPECT_TRUE(S.ApplyPseudoClass(pcHover, false));
  EXPECT_FALSE(S.ApplyPseudoClass(pcActive, false));
  EXPECT_TRUE(S.CurrentPC.IsEmpty());
}

}  // namespace

// Most boxes have no clip: the edges exist only once a rect is declared, and a
// style without them compares and copies like four 0 px edges.
TEST(StyleClip, EdgesOnlyWhereARectIsDeclared) {
  TElementStyle S;
  EXPECT_EQ(S.Clip, nullptr);
  // The edges are top, right, bottom, left at index 0 to 3, and a single edge may be auto.
  ApplyCSS(S, "clip: rect(1px, 20px, auto, 4px)");
  ASSERT_TRUE(S.HasClip);
  ASSERT_NE(S.Clip, nullptr);
  EXPECT_FLOAT_EQ(S.Clip[1].fValue, 20);
  EXPECT_TRUE(S.Clip[2].GetAuto());
  EXPECT_EQ(S.Clip[3].GetPixels(), 4);

  TElementStyle Copy;
  Copy.Assign(&S);
  ASSERT_NE(Copy.Clip, nullptr);
  // Each style owns its edges, so changing or destroying one leaves the other's in place.
  EXPECT_NE(Copy.Clip.get(), S.Clip.get()) << "copied, not shared";
  EXPECT_TRUE(Copy.HasClip);
  EXPECT_FLOAT_EQ(Copy.Clip[0].fValue, 1);
  EXPECT_TRUE(Copy.SameAsCopy(S));

  TElementStyle Plain;
  // Assigning from a style without a clip must also remove the edges and the flag the target had
  // from before.
  Copy.Assign(&Plain);
  EXPECT_EQ(Copy.Clip, nullptr);
  EXPECT_FALSE(Copy.HasClip);

  // Four 0 px edges are what no edges read as.
  TElementStyle Zero;
  // Creates the four edges without a declared rect, so one style has edges and the other has none
  // while both mean the same.
  Zero.OwnClip();
  EXPECT_TRUE(Zero.SameAsCopy(Plain));
  // Styles that compare equal must have equal hashes, or a lookup by hash would miss a match.
  EXPECT_EQ(Zero.CopyHash(), Plain.CopyHash());

  ApplyCSS(S, "clip: auto");
  // The flag decides whether the clip applies; nothing is expected here of the edges themselves.
  EXPECT_FALSE(S.HasClip);
}
