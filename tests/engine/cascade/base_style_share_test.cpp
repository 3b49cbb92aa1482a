// Base styles (the style before declarations) shared between elements: equal
// elements hold one copy, a change of one element's computed style never
// reaches another, and a writer gets a copy of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "engine/style/generated_content.h"
#include "tests/engine/laid_out_document.h"

namespace {

constexpr uint32_t Red = 0xFFFF0000;

// Styles come first because layout reads them. The width of 400 is what the expected positions in
// these tests are worked out from.
void Restyle(TLaidOut& t) {
  t.Doc.CalcStyle(t.Doc.Styles.get());
  t.Layout(400);
}

// Follows one shared base through a hover on and off. The hovered paragraph must change alone, and
// the base must come out of it unchanged, or the last step could not restore the first state.
TEST(BaseStyleShare, IdenticalSiblingsShareABaseAndKeepTheirOwnStyles) {
  TLaidOut t(
      u"<style>p { width: 100px; margin: 0 auto } p:hover { color: red; width: 200px }"
      u"</style><p id=\"a\">x</p><p id=\"b\">y</p><div id=\"d\">z</div>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b");
  // Checked first, since two missing bases would also compare equal below.
  ASSERT_NE(a.fStyle->Base(), nullptr);
  EXPECT_EQ(a.fStyle->Base(), b.fStyle->Base()) << "one base for both paragraphs";
  // Only the base is shared; the computed style is an object for each element.
  EXPECT_NE(a.fStyle, b.fStyle);
  EXPECT_EQ(t.Id(u"d").fStyle->Base(), a.fStyle->Base())
      << "so does the div: being a block comes from the sheet, after the base";
  // Layout wrote the centring margins into each element's own style.
  EXPECT_EQ(t.Box(u"a").Left, 150);
  // Both are centred: (400 - 100) / 2 = 150. The margins written for one paragraph must not stand
  // in for the other's.
  EXPECT_EQ(t.Box(u"b").Left, 150);
  // Read from the paragraph that is never hovered, as the reference for both.
  const uint32_t Black = b.fStyle->fTextColor;

  // Hover on one of the two.
  a.SetPseudoClass(pcHover, true);
  Restyle(t);
  EXPECT_EQ(a.fStyle->fTextColor, Red);
  // (400 - 200) / 2 = 100, so the auto margins were worked out again and the 150 written by the
  // first layout was not reused.
  EXPECT_EQ(t.Box(u"a").Left, 100) << "200 wide, centred again";
  EXPECT_EQ(b.fStyle->fTextColor, Black);
  EXPECT_EQ(t.Box(u"b").Left, 150);
  EXPECT_EQ(b.fStyle->Width.GetPixels(), 100);
  // Hover changes which declarations apply, not the style before them, so the two still share.
  EXPECT_EQ(a.fStyle->Base(), b.fStyle->Base());
  // The sheet gives a width of 100px and hover 200px, yet the base still says auto: declarations
  // go into the element's own style.
  EXPECT_TRUE(a.fStyle->Base()->Width.GetAuto()) << "the base holds no declaration";
  EXPECT_NE(a.fStyle->Base()->fTextColor, Red);

  // And back: the shared base gives the first state again.
  a.SetPseudoClass(pcHover, false);
  Restyle(t);
  EXPECT_EQ(a.fStyle->fTextColor, Black);
  // Had the hover's width or the computed margins leaked into the base, this would not return to
  // 150.
  EXPECT_EQ(t.Box(u"a").Left, 150);
}

// A percentage must stay a percentage until the element's container is known. Had the pixels for
// one paragraph been stored in the shared base, the other would get them too.
TEST(BaseStyleShare, PercentagesResolveAgainstTheElementsOwnContainer) {
  // Equal bases under containers of different widths.
  TLaidOut t(
      u"<style>p { width: 50% } p:hover { color: red }</style>"
      u"<div style=\"width: 300px\"><p id=\"a\">x</p></div>"
      u"<div style=\"width: 100px\"><p id=\"b\">y</p></div>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b");
  ASSERT_EQ(a.fStyle->Base(), b.fStyle->Base());
  // The hover rule sets only a colour; it is there to have both paragraphs styled again from the
  // one base.
  a.SetPseudoClass(pcHover, true);
  b.SetPseudoClass(pcHover, true);
  Restyle(t);
  // 50% of 300 is 150, and 50% of 100 is 50.
  EXPECT_EQ(a.CalcWidth, 150);
  EXPECT_EQ(b.CalcWidth, 50);
}

// Dragging is a case where the base itself has to differ, since the raised layer is stored there.
// The write must therefore go to a separate base, leaving the one the other paragraph uses at
// layer 0.
TEST(BaseStyleShare, DraggingWritesACopyOfItsOwn) {
  TLaidOut t(u"<p id=\"a\">x</p><p id=\"b\">y</p>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b");
  ASSERT_EQ(a.fStyle->Base(), b.fStyle->Base());
  a.BeginDrag(5, 5);
  Restyle(t);
  // Sharing ends once the dragged element has been restyled; before the drag both pointed to the
  // same base.
  ASSERT_NE(a.fStyle->Base(), b.fStyle->Base());
  EXPECT_EQ(a.fStyle->Base()->ZIndex, 1) << "a dragged box paints above the flow";
  EXPECT_GE(a.fStyle->ZIndex, 1);
  EXPECT_EQ(b.fStyle->Base()->ZIndex, 0);
  EXPECT_EQ(b.fStyle->ZIndex, 0);
  // The layer is given back by the restyle that follows the end of the drag.
  a.EndDrag(5, 5);
  Restyle(t);
  EXPECT_EQ(a.fStyle->ZIndex, 0);
}

// Both paragraphs turn red on hover, but only the one with a transition has a use for its former
// colour. The other drops the old style once the comparison is done, and later changes must still
// be noticed without it.
TEST(BaseStyleShare, ThePreviousStyleIsKeptOnlyWhereTheNextRestyleNeedsIt) {
  TLaidOut t(
      u"<style>p:hover { color: red } #t { transition: color 1s }</style>"
      u"<p id=\"p\">x</p><p id=\"t\">y</p>");
  for (const char16_t* Id : {u"p", u"t"}) {
    TElement& e = t.Id(Id);
    e.SetFlag(efDrawed, true);
    e.SetPseudoClass(pcHover, true);
  }
  // Calls the style pass directly instead of Restyle, because its return value is under test and
  // Old is to be looked at before any layout runs.
  EXPECT_TRUE(t.Doc.CalcStyle(t.Doc.Styles.get())) << "the colour change is reported";
  EXPECT_EQ(t.Id(u"p").fStyle->Old, nullptr);
  EXPECT_NE(t.Id(u"t").fStyle->Old, nullptr) << "transitions start from it";
  // A change is still seen against the copy made at the next restyle.
  t.Id(u"p").SetPseudoClass(pcHover, false);
  EXPECT_TRUE(t.Doc.CalcStyle(t.Doc.Styles.get()));
  EXPECT_NE(t.Id(u"p").fStyle->fTextColor, Red);
}

// Every field Assign copies takes part in the comparison: a difference in any
// of them keeps two elements from sharing a base.
TEST(BaseStyleShare, EveryCopiedFieldDecidesSharing) {
  using TChange = std::function<void(TElementStyle&)>;
  // Held by a shared pointer so that the changed style and its copy refer to the same object.
  auto Gen = std::make_shared<TGeneratedContent>();
  // Each entry moves one property of a default style away from its default. A new field that
  // Assign copies needs an entry here, as nothing else in this test would notice that the
  // comparison leaves it out.
  const std::vector<std::pair<const char*, TChange>> Changes = {
      {"margin", [](TElementStyle& S) { S.Margin[3].SetValue(1); }},
      {"padding unit", [](TElementStyle& S) { S.Padding[0].SetMUnit(muEM); }},
      {"border style", [](TElementStyle& S) { S.Border[2].Style = lsDotted; }},
      {"border colour given", [](TElementStyle& S) { S.Border[1].CurrentColor = false; }},
      {"corner radius", [](TElementStyle& S) { S.Border[0].Radius.SetValue(4); }},
      {"outline", [](TElementStyle& S) { S.Outline.Style = lsSolid; }},
      {"clip", [](TElementStyle& S) { S.OwnClip()[2].SetValue(3); }},
      {"has clip", [](TElementStyle& S) { S.HasClip = true; }},
      {"text indent", [](TElementStyle& S) { S.TextIndent.SetValue(2); }},
      {"background colour", [](TElementStyle& S) { S.Background.Color = Red; }},
      {"background image", [](TElementStyle& S) { S.Background.Image = u"a.png"; }},
      {"background position", [](TElementStyle& S) { S.Background.PosY.SetValue(5); }},
      {"gradient stop",
       [](TElementStyle& S) { S.Background.Gradient.Colors.push_back(TGradientStop{}); }},
      {"width auto", [](TElementStyle& S) { S.Width.SetAuto(false); }},
      {"max height", [](TElementStyle& S) { S.MaxHeight.SetValue(7); }},
      {"left", [](TElementStyle& S) { S.Left.SetValue(7); }},
      {"font size", [](TElementStyle& S) { S.FontSize.SetValue(30); }},
      {"line height", [](TElementStyle& S) { S.LineHeight.SetValue(30); }},
      {"border spacing", [](TElementStyle& S) { S.BorderSpacingY.SetValue(2); }},
      {"border colour", [](TElementStyle& S) { S.fBorderColor = Red; }},
      {"display", [](TElementStyle& S) { S.fDisplay = dsBlock; }},
      {"float", [](TElementStyle& S) { S.Float = fRight; }},
      {"position", [](TElementStyle& S) { S.fPosition = epAbsolute; }},
      {"layer", [](TElementStyle& S) { S.ZIndex = 1; }},
      {"z-index", [](TElementStyle& S) { S.ZOrder = 3; }},
      {"overflow", [](TElementStyle& S) { S.OverflowY = eoHidden; }},
      {"align", [](TElementStyle& S) { S.HAlign = thCenter; }},
      {"vertical align", [](TElementStyle& S) { S.VAlign = vaTop; }},
      {"colour", [](TElementStyle& S) { S.fTextColor = Red; }},
      {"bold", [](TElementStyle& S) { S.TextStyle.Include(fsBold); }},
      {"font", [](TElementStyle& S) { S.FontName = u"Serif"; }},
      {"font families", [](TElementStyle& S) { S.FontFamilies = u"A, B"; }},
      {"opacity", [](TElementStyle& S) { S.fOpacity = 0.5f; }},
      {"zoom", [](TElementStyle& S) { S.Zoom = 2; }},
      {"white space", [](TElementStyle& S) { S.WhiteSpace = wsPre; }},
      {"list style", [](TElementStyle& S) { S.ListStyleType = lstDecimal; }},
      {"visibility", [](TElementStyle& S) { S.Visibility = viHidden; }},
      {"box shadow", [](TElementStyle& S) { S.CreateBoxShadow()->Opacity = 1; }},
      {"text shadow", [](TElementStyle& S) { S.CreateTextShadow()->Color = Red; }},
      {"transform",
       [](TElementStyle& S) { S.CreateTransform()->Translate.TransformType = ttTranslate; }},
      {"generated content", [Gen](TElementStyle& S) { S.Generated = Gen; }},
      {"resize", [](TElementStyle& S) { S.Resize = erBoth; }},
      {"border collapse", [](TElementStyle& S) { S.BorderCollapse = bcCollapse; }},
      {"table layout", [](TElementStyle& S) { S.TableLayout = tlFixed; }},
      {"caption side", [](TElementStyle& S) { S.CaptionSide = cpBottom; }},
      {"empty cells", [](TElementStyle& S) { S.EmptyCells = ecsHide; }},
      {"direction", [](TElementStyle& S) { S.Direction = cdRTL; }},
      {"page break", [](TElementStyle& S) { S.PageBreakInside = pbAvoid; }},
  };
  TElementStyle Plain;
  // Two kinds of slip are told apart: a field missing from the comparison fails the first two
  // checks, and one that is compared but not copied fails the check on the copy.
  for (const auto& [Name, Change] : Changes) {
    TElementStyle Changed;
    Change(Changed);
    EXPECT_FALSE(Plain.SameAsCopy(Changed)) << Name;
    // Asked both ways round because parts such as shadows and transforms are created on demand:
    // one side has them and the other does not, and either may be the one asking.
    EXPECT_FALSE(Changed.SameAsCopy(Plain)) << Name;
    TElementStyle Copy;
    Copy.Assign(&Changed);
    EXPECT_TRUE(Copy.SameAsCopy(Changed)) << Name << ": a copy is the same";
    // Equal styles must have equal hashes, or a lookup by hash would miss them. The reverse is not
    // asked for: different styles may collide.
    EXPECT_EQ(Copy.CopyHash(), Changed.CopyHash()) << Name;
  }
}

TEST(BaseStyleShare, BasesLiveAsLongAsAnElementUsesThem) {
  THtDocument Doc;
  Doc.Parse(u"<p>a</p>");
  // Kept as a measured number, since other elements of the document may have bases too. Only the
  // differences from it matter.
  const size_t One = Doc.BaseStyles.Count();
  // Parsing again replaces the content, so the bases of the former paragraphs must not add to the
  // count.
  Doc.Parse(u"<p>a</p><p>b</p><p>c</p>");
  EXPECT_EQ(Doc.BaseStyles.Count(), One) << "the paragraphs share one";
  // A width attribute comes before the declarations: those paragraphs have
  // a base of their own.
  Doc.Parse(u"<p>a</p><div><p width=\"50\">b</p><p width=\"50\">c</p></div>");
  // One more and not two: the paragraphs with the same width attribute share theirs, and the div
  // needs none of its own.
  EXPECT_EQ(Doc.BaseStyles.Count(), One + 1);
  Doc.Parse(u"<p>a</p>");
  EXPECT_EQ(Doc.BaseStyles.Count(), One) << "the narrow paragraphs' base went with them";
}

// Three equal paragraphs stand under the body, a red div and a div with large right-aligned text.
// They can share a base only if inherited values are left out of it, so the test checks both the
// sharing and what each one inherits.
TEST(BaseStyleShare, ElementsUnderDifferentParentsShareABaseAndInheritTheirOwn) {
  // What a parent hands down is no part of the base: every restyle inherits
  // it again, from the parent the element has then.
  TLaidOut t(
      u"<style>.big { font-size: 30px; line-height: 40px; text-align: right }"
      u" .red { color: red } #d:hover { color: blue }</style>"
      u"<p id=\"a\">a</p><div id=\"d\" class=\"red\"><p id=\"b\">b</p></div>"
      u"<div class=\"big\"><p id=\"c\">c</p></div>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b"), &c = t.Id(u"c");
  ASSERT_NE(a.fStyle->Base(), nullptr);
  EXPECT_EQ(a.fStyle->Base(), b.fStyle->Base());
  EXPECT_EQ(a.fStyle->Base(), c.fStyle->Base());
  const uint32_t Black = a.fStyle->fTextColor;
  // If the default colour were red, the inheritance checks below would prove nothing.
  ASSERT_NE(Black, Red);
  // Restyled from the shared base, each takes its own parent's values again.
  for (TElement* E : {&a, &b, &c}) E->fStyleCalculated = false;
  // The first styling could be right by chance of order; this pass starts with the base already
  // shared by all three, so a value left in it by one would reach the others.
  Restyle(t);
  EXPECT_EQ(a.fStyle->fTextColor, Black);
  EXPECT_EQ(b.fStyle->fTextColor, Red);
  EXPECT_EQ(c.fStyle->IntFontSize, 30);
  EXPECT_EQ(c.fStyle->LineHeight.GetPixels(), 40);
  EXPECT_EQ(c.fStyle->GetAlign(), thRightJustify);
  // The unstyled paragraph must not pick up what the third one inherits through the same base.
  EXPECT_NE(a.fStyle->IntFontSize, 30);
  EXPECT_NE(a.fStyle->GetAlign(), thRightJustify);
  // The parent changes: the child follows.
  ASSERT_TRUE(t.Id(u"d").SetPseudoClass(pcHover, true));
  // The hover was set on the div alone, yet the paragraph inside has to be styled again.
  Restyle(t);
  EXPECT_NE(b.fStyle->fTextColor, Red);
  // Neither red nor black: the id in the hover rule outweighs the class, so the div turns blue and
  // the paragraph inherits that.
  EXPECT_NE(b.fStyle->fTextColor, Black);
}

}  // namespace
