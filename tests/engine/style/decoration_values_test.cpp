// Backgrounds, border sides, shadows, transforms and AddOpacity.
#include <gtest/gtest.h>

#include "engine/style/border_style.h"
#include "engine/style/element_background.h"
#include "engine/style/element_shadow.h"
#include "engine/style/transform.h"
#include "graphics/color.h"
#include "tests/engine/style_test_helpers.h"

namespace {

// Feeds CSS value text to the parsers of backgrounds, shadows and transforms and compares the
// fields they leave behind. The text becomes tokens, the tokens a sequence, and the object under
// test reads that sequence, with no document or element around it. ParsedBackground starts from
// the colour 0xFF123456, so a test can tell a value that set no colour from one that did. Brushes,
// border widths and AddOpacity are checked by direct calls. Lengths that depend on zoom or font
// size point to a TElementStyle, which has to outlive them.
TElementBackground ParsedBackground(const std::string& value, uint32_t StartColor = 0xFF123456) {
  TElementBackground B;
  B.Color = StartColor;
  TCSSTokens T = ValueTokens(value);
  TCSSTokenSequence TS(T);
  B.Parse(TS);
  return B;
}

TEST(DecorationBackground, ImageRepeatAndAttachmentLeaveTheColour) {
  TElementBackground B = ParsedBackground("url(a.png) no-repeat fixed");
  EXPECT_EQ(B.Image, u"a.png");
  EXPECT_EQ(B.BgRepeat, brNoRepeat);
  EXPECT_EQ(B.Attachment, baFixed);
  EXPECT_EQ(B.Color, 0xFF123456u);

  // The parts may come in another order, with the colour in the middle, and a quoted URL keeps its
  // space.
  B = ParsedBackground("repeat-x content-box #00ff00 url('b c.png')");
  EXPECT_EQ(B.BgRepeat, brRepeatX);
  EXPECT_EQ(B.Origin, boContentBox);
  EXPECT_EQ(B.Color, 0xFF00FF00u);
  EXPECT_EQ(B.Image, u"b c.png");
}

TEST(DecorationBackground, KeywordsAndColours) {
  EXPECT_EQ(ParsedBackground("center").Color, 0xFF123456u);
  EXPECT_EQ(ParsedBackground("top").Color, 0xFF123456u);  // an unknown word is no colour
  EXPECT_EQ(ParsedBackground("red").Color, 0xFFFF0000u);
  // Unlike an unknown word, "transparent" does replace the starting colour: it is stored as
  // NoColor.
  EXPECT_EQ(ParsedBackground("transparent").Color, NoColor);
  // Colours are stored with alpha in the top byte: half of 255 is 127.5, kept as 128 or 0x80,
  // above a full blue in the lowest byte.
  EXPECT_EQ(ParsedBackground("rgba(0, 0, 255, 0.5) no-repeat").Color, 0x800000FFu);
  EXPECT_EQ(ParsedBackground("rgba(0, 0, 255, 0.5) no-repeat").BgRepeat, brNoRepeat);
}

TEST(DecorationBackground, VendorPrefixedValuesAreIgnored) {
  // The url() after the prefixed gradient is not read either, so the prefix costs the whole value
  // and not just its own function.
  TElementBackground B = ParsedBackground("-webkit-linear-gradient(top, red, blue) url(x.png)");
  EXPECT_TRUE(B.Gradient.Colors.empty());
  EXPECT_TRUE(B.Image.empty());
  EXPECT_EQ(B.Color, 0xFF123456u);
}

TEST(DecorationBackground, LegacyLinearGradients) {
  // The first stop has no position and is given 0%; the second keeps its own 80%.
  TElementBackground B = ParsedBackground("linear-gradient(top, #fff, #000 80%)");
  EXPECT_EQ(B.Gradient.Start, gsTop);
  ASSERT_EQ(B.Gradient.Colors.size(), 2u);
  EXPECT_EQ(B.Gradient.Colors[0].Color, 0xFFFFFFFFu);
  EXPECT_EQ(B.Gradient.Colors[0].Pos.fMUnit, muPercent);
  EXPECT_FLOAT_EQ(B.Gradient.Colors[0].Pos.fValue, 0);
  EXPECT_EQ(B.Gradient.Colors[1].Color, 0xFF000000u);
  EXPECT_FLOAT_EQ(B.Gradient.Colors[1].Pos.fValue, 80);

  // Without a side the first colour is taken as the (unmatched) start word.
  B = ParsedBackground("linear-gradient(red, blue)");
  // "red" is used up as the start word, which leaves blue as the first and single stop, at 0.
  ASSERT_EQ(B.Gradient.Colors.size(), 1u);
  EXPECT_EQ(B.Gradient.Colors[0].Color, 0xFF0000FFu);
  EXPECT_FLOAT_EQ(B.Gradient.Colors[0].Pos.fValue, 0);

  // The commas inside rgb() must not split it into more stops. Without positions the last of the
  // three stops lands at 100%.
  B = ParsedBackground("linear-gradient(left, rgb(255,0,0), blue, green) no-repeat");
  EXPECT_EQ(B.Gradient.Start, gsLeft);
  ASSERT_EQ(B.Gradient.Colors.size(), 3u);
  EXPECT_EQ(B.Gradient.Colors[0].Color, 0xFFFF0000u);
  EXPECT_FLOAT_EQ(B.Gradient.Colors[2].Pos.fValue, 100);
  EXPECT_EQ(B.BgRepeat, brNoRepeat);  // reading goes on after the gradient
  EXPECT_EQ(B.Color, 0xFF123456u);
}

TEST(DecorationBackground, BlurAndUnknownFunctions) {
  TElementBackground B = ParsedBackground("blur(4px)");
  EXPECT_FLOAT_EQ(B.Blur, 4);
  EXPECT_EQ(B.Color, 0xFF123456u);
  EXPECT_TRUE(B.Image.empty());

  // Arguments of other functions are skipped, nested ones included.
  B = ParsedBackground("image-set(calc(1 + 2) red) no-repeat");
  // The "red" lies inside the skipped arguments, after a nested calc(). Were the skip to end at
  // the inner bracket, it would come out as the background colour.
  EXPECT_EQ(B.Color, 0xFF123456u);
  EXPECT_EQ(B.BgRepeat, brNoRepeat);

  // A value ending inside a function stops quietly.
  EXPECT_FLOAT_EQ(ParsedBackground("blur").Blur, 0);
  EXPECT_TRUE(ParsedBackground("linear-gradient").Gradient.Colors.empty());
}

TEST(DecorationBackground, PresentAndBrush) {
  TElementBackground B;
  EXPECT_FALSE(B.Present());  // NoColor
  B.Color = 0x00FF0000;
  EXPECT_FALSE(B.Present());  // alpha 0
  B.Color = 0x01000000;
  EXPECT_TRUE(B.Present());
  B.Color = NoColor;
  // A stop is enough to make the background present while the colour is still NoColor; the stop's
  // own colour does not matter here.
  B.Gradient.Colors.push_back(TGradientStop{});
  EXPECT_TRUE(B.Present());
  B.Gradient.Colors.clear();
  B.Image = u"x.png";
  EXPECT_TRUE(B.Present());

  B.Color = 0x40FF0000;
  // A factor of 1 keeps the colour's own alpha of 0x40. A factor of 0.5 gives 0x80, where
  // multiplying would have given 0x20.
  EXPECT_EQ(B.CreateColorBrush(1.0f).Color, 0x40FF0000u);
  EXPECT_EQ(B.CreateColorBrush(0.5f).Color, 0x80FF0000u);  // replaced, not multiplied
  EXPECT_EQ(B.CreateColorBrush(7.0f).Color, 0xFFFF0000u);  // kept within one byte
}

TEST(DecorationBackground, AssignCopiesAllButTheLoadedImage) {
  TElementBackground A =
      ParsedBackground("linear-gradient(left, red, blue) url(a.png) repeat-y fixed");
  A.Blur = 3;
  TElementBackground B;
  // The target gets an fImage of its own beforehand; if Assign wrote that field, "old.png" would
  // be gone.
  B.fImage = u"old.png";
  B.Assign(A);
  EXPECT_EQ(B.Color, A.Color);
  EXPECT_EQ(B.Image, u"a.png");
  EXPECT_EQ(B.fImage, u"old.png");
  EXPECT_EQ(B.Gradient.Start, gsLeft);
  ASSERT_EQ(B.Gradient.Colors.size(), 2u);
  A.Gradient.Colors.clear();  // a copy, not shared
  EXPECT_EQ(B.Gradient.Colors.size(), 2u);
  EXPECT_EQ(B.BgRepeat, brRepeatY);
  EXPECT_EQ(B.Attachment, baFixed);
  EXPECT_FLOAT_EQ(B.Blur, 3);
}

TEST(DecorationOpacity, AddOpacity) {
  // Here the factor multiplies the alpha: 128 times 0.5 is 64, or 0x40.
  EXPECT_EQ(AddOpacity(0x80FF0000, 0.5f), 0x40FF0000u);
  // The product is about 127.99 and must stay 0x80; cutting off the fraction would give 0x7F.
  EXPECT_EQ(AddOpacity(0x80FF0000, 0.99995f), 0x80FF0000u);
  EXPECT_EQ(AddOpacity(0xFF123456, 0.0f), 0x00123456u);
  EXPECT_EQ(AddOpacity(0xFF123456, 2.0f), 0xFF123456u);  // never beyond opaque
}

TEST(DecorationBorder, WidthInPixels) {
  TElementStyle S;
  // At this zoom 3px would be 6 pixels, so each zero below comes from the style or from auto and
  // not from an empty width.
  S.Zoom = 2;
  THtBorderStyle B;
  B.Width = DecodedMeasure(S, "3px");
  EXPECT_EQ(B.W(), 0) << "no line style";
  B.Style = lsHidden;
  EXPECT_EQ(B.W(), 0) << "hidden takes no room, like none";
  B.Style = lsSolid;
  B.Width.SetAuto(true);
  EXPECT_EQ(B.W(), 0);
}

TEST(DecorationShadow, BoxShadowSyntax) {
  TElementStyle S;
  TElementShadow Sh(&S);
  TCSSTokens T = ValueTokens("2px 3px 4px #808080");
  TCSSTokenSequence TS(T);
  Sh.Parse(TS);
  EXPECT_EQ(Sh.HOffset.GetPixels(), 2);
  EXPECT_EQ(Sh.VOffset.GetPixels(), 3);
  EXPECT_EQ(Sh.Blur.GetPixels(), 4);
  EXPECT_EQ(Sh.Color, 0xFF808080u);
  EXPECT_FLOAT_EQ(Sh.Opacity, 1);
  EXPECT_FALSE(Sh.NoShadow());

  TElementShadow Short(&S);
  // The colour is set before parsing: a value with two lengths sets the blur to 0 but leaves the
  // colour alone.
  Short.Color = 0xFF00FF00;
  TCSSTokens T2 = ValueTokens("2px 3px");
  TCSSTokenSequence TS2(T2);
  Short.Parse(TS2);
  EXPECT_FLOAT_EQ(Short.Blur.fValue, 0);
  EXPECT_EQ(Short.Color, 0xFF00FF00u);
}

TEST(DecorationShadow, TextShadowReadsALeadingColourOnly) {
  TElementShadow A;
  TCSSTokens T = ValueTokens("#f00 1px 2px 3px");
  TCSSTokenSequence TS(T);
  A.ParseTextShadow(TS);
  EXPECT_EQ(A.Color, 0xFFFF0000u);
  EXPECT_FLOAT_EQ(A.HOffset.fValue, 1);
  EXPECT_FLOAT_EQ(A.VOffset.fValue, 2);
  EXPECT_FLOAT_EQ(A.Blur.fValue, 3);
  EXPECT_FLOAT_EQ(A.Opacity, 0);  // untouched

  TElementShadow B;
  // The colour stands last here, so it is not read and Color keeps its initial 0.
  TCSSTokens T2 = ValueTokens("1px 1px 2px #f00");
  TCSSTokenSequence TS2(T2);
  B.ParseTextShadow(TS2);
  EXPECT_EQ(B.Color, 0u);
  EXPECT_FLOAT_EQ(B.Blur.fValue, 2);

  TElementShadow C;
  // A colour function counts as a leading colour too, and a single length after it goes to the
  // horizontal offset.
  TCSSTokens T3 = ValueTokens("rgb(0,0,255) 4px");
  TCSSTokenSequence TS3(T3);
  C.ParseTextShadow(TS3);
  EXPECT_EQ(C.Color, 0xFF0000FFu);
  EXPECT_FLOAT_EQ(C.HOffset.fValue, 4);
}

TEST(DecorationShadow, SameNoShadowAndPixelSnapshot) {
  TElementShadow Fresh;
  EXPECT_TRUE(Fresh.NoShadow());

  TElementStyle S;
  S.FontSize.SetPixels(10);
  TElementShadow A(&S), B(&S);
  A.HOffset = DecodedMeasure(S, "1em");
  A.Color = 0xFF000000;
  A.Opacity = 1;
  EXPECT_TRUE(A.Same(&Fresh));  // colour 0 on the other side counts as the same
  // Assign converts lengths to pixels: 1em with a 10 px font arrives as the number 10 in px.
  B.Assign(&A);
  EXPECT_EQ(B.HOffset.fMUnit, muPX);
  EXPECT_FLOAT_EQ(B.HOffset.fValue, 10);
  EXPECT_EQ(B.HOffset.Style, &S);
  EXPECT_EQ(B.Color, A.Color);
  EXPECT_FLOAT_EQ(B.Opacity, 1);
  EXPECT_FALSE(A.Same(&B));  // raw values differ: 1 (em) against 10 (px)
  // With the raw number equal again the two are the same although one is in em and the other in
  // px: Same does not compare units.
  B.HOffset.fValue = 1;
  EXPECT_TRUE(A.Same(&B));
  B.Opacity = 0.5f;
  EXPECT_FALSE(A.Same(&B));
}

// Decodes into a transform bound to S. The values keep a pointer to S, so S must live as long as
// the result is used.
TTransform DecodedTransform(TElementStyle& S, const std::string& value) {
  TTransform Tr(&S);
  TCSSTokens T = ValueTokens(value);
  TCSSTokenSequence TS(T);
  Tr.Decode(TS);
  return Tr;
}

TEST(DecorationTransform, FunctionsAndTranslation) {
  TElementStyle S;
  TTransform Tr = DecodedTransform(S, "translate(10px, 20px) rotate(45deg)");
  EXPECT_EQ(Tr.Translate.TransformType, ttTranslate);
  ASSERT_EQ(Tr.Translate.Values.size(), 2u);
  ASSERT_EQ(Tr.Rotate.Values.size(), 1u);
  EXPECT_FLOAT_EQ(Tr.Rotate.Values[0].fValue, 45);
  EXPECT_EQ(Tr.Rotate.Values[0].Style, &S);
  // Points and rectangles are only shifted by the translation: x 5 becomes 15 and y 5 becomes 25,
  // and the decoded rotation does not enter into it.
  EXPECT_FLOAT_EQ(Tr.X(5, 0), 15);
  EXPECT_FLOAT_EQ(Tr.Y(0, 5), 25);
  TRect R = Tr.R(TRect{1, 2, 3, 4});
  EXPECT_EQ(R, (TRect{11, 22, 13, 24}));

  S.Zoom = 2;
  TTransform Z = DecodedTransform(S, "translate(10px)");
  EXPECT_FLOAT_EQ(Z.X(0, 0), 20);
  EXPECT_FLOAT_EQ(Z.Y(0, 7), 7);  // no second argument
}

TEST(DecorationTransform, SkipsSkewStopsAtUnknownAndAppendsRepeats) {
  TElementStyle S;
  // skew() is passed over and reading goes on. In the next case translateX() ends the reading, so
  // the valid translate() behind it has no effect.
  TTransform A = DecodedTransform(S, "skew(10deg) translate(5px)");
  EXPECT_EQ(A.Translate.Values.size(), 1u);
  EXPECT_EQ(A.Rotate.TransformType, ttNone);

  TTransform B = DecodedTransform(S, "translateX(5px) translate(5px)");
  EXPECT_EQ(B.Translate.TransformType, ttNone);
  EXPECT_FLOAT_EQ(B.X(1, 1), 1);

  // A repeated function adds its arguments to those already there: one from scale(2) and two from
  // scale(3, 4) make three.
  TTransform C = DecodedTransform(S, "scale(2) scale(3, 4) matrix(1, 0, 0, 1, 5, 6)");
  EXPECT_EQ(C.Scale.Values.size(), 3u);
  EXPECT_EQ(C.Matrix.Values.size(), 6u);

  TTransform D = DecodedTransform(S, "none");
  EXPECT_EQ(D.Translate.TransformType, ttNone);
  EXPECT_TRUE(D.Same(&B));
  EXPECT_FALSE(D.Same(&A));

  // The missing closing bracket does not cost the values read before the end.
  TTransform Unclosed = DecodedTransform(S, "translate(1px, 2px");
  EXPECT_EQ(Unclosed.Translate.Values.size(), 2u);
}

}  // namespace
