// The SVG computed style and the drawing area: paint attributes and CSS rules
// meeting in the style, what passes to children, viewBox ratios and the
// container of content elements.
#include <gtest/gtest.h>

#include "tests/svg/svg_test_helpers.h"
#include "utils/str_utils.h"

TEST_F(SVGTest, PaintAttributesAndRulesMeetInTheStyle) {
  Load(u"<style>#b { fill-opacity: 0.5; stroke-width: 3 }</style>"
       u"<svg id=s width=100 height=100>"
       u"<g id=g fill=#ff0000 stroke=#00ff00 fill-opacity=0.25 stroke-opacity=0.75>"
       u"<rect id=r width=5 height=5 /></g>"
       u"<rect id=a fill=none stroke=none fill-opacity=0.5 stroke-width=2 />"
       u"<rect id=b fill='rgb(0, 0, 255)' />"
       u"<rect id=c fill='red; display: none' /></svg>");
  TSVGElementStyle *A = Style(u"a"), *B = Style(u"b"), *G = Style(u"g"), *R = Style(u"r");
  ASSERT_TRUE(A && B && G && R);
  EXPECT_EQ(A->Fill, NoColor);
  EXPECT_EQ(A->Stroke, NoColor);
  EXPECT_EQ(A->StrokeWidth.GetPixels(), 2);
  // The attribute applies as the element's own style, the same as a rule.
  EXPECT_FLOAT_EQ(A->FillOpacity, 0.5f);
  EXPECT_FLOAT_EQ(B->FillOpacity, 0.5f);
  EXPECT_EQ(B->StrokeWidth.GetPixels(), 3);
  EXPECT_EQ(B->Fill, 0xFF0000FFu);

  // Fill and stroke stay with the group; the opacities pass to its children.
  EXPECT_EQ(G->Fill, 0xFFFF0000u);
  EXPECT_EQ(R->Fill, 0u);
  EXPECT_EQ(R->Stroke, 0u);
  EXPECT_FLOAT_EQ(R->FillOpacity, 0.25f);
  EXPECT_FLOAT_EQ(R->StrokeOpacity, 0.75f);

  // An attribute sets its own property only.
  TElement* C = F->Id(u"c");
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->fStyle->fDisplay, dsInline);
  EXPECT_EQ(dynamic_cast<TSVGElementStyle*>(C->fStyle)->Fill, 0xFFFF0000u);

  // Every content element draws in its svg, whatever groups lie between.
  TElement* Root = F->Id(u"s");
  EXPECT_EQ(F->Id(u"r")->Container, Root);
  EXPECT_EQ(F->Id(u"g")->Container, Root);
}

TEST_F(SVGTest, PaintColoursFoldTheOpacitiesIntoTheAlpha) {
  struct TCase {
    uint32_t Color;
    double Opacity;
    uint32_t Expected;
  } Cases[] = {
      {0, 1, 0xFF000000},                 // not given: black
      {0xFFFF0000, 0.5, 0x80FF0000},      // 127.5 rounds to even
      {0x80FF0000, 0.5, 0x40FF0000},      // a translucent colour fades further
      {0xFF00FF00, 2, 0xFF00FF00},        // opacities stay within 0..1
      {0xFF00FF00, -1, 0x0000FF00},
      {NoColor, 1, NoColor},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Color);
    EXPECT_EQ(SVGPaintColor(C.Color, C.Opacity), C.Expected);
  }
}

TEST_F(SVGTest, ViewBoxGivesTheRatiosOfTheDrawing) {
  struct TCase {
    const char16_t* Attrs;
    int32_t Box[4];
    double VX, VY;
  } Cases[] = {
      {u"width=200 height=100 viewBox='0 0 100 100'", {0, 0, 100, 100}, 2, 1},
      {u"width=200 height=100", {0, 0, 0, 0}, 1, 1},
      {u"width=201 height=100 viewBox='0 0 100.5 50.7'", {0, 0, 100, 50}, 2.01, 2},
      {u"width=100 height=100 viewBox='5,5,50,25'", {5, 5, 50, 25}, 2, 4},
      // No height: the viewBox's proportions.
      {u"width=300 viewBox='0 0 100 50'", {0, 0, 100, 50}, 3, 3},
      // A zero or negative size disables the drawing, ratios stay 1.
      {u"width=100 height=100 viewBox='0 0 0 10'", {0, 0, 0, 10}, 1, 1},
      {u"width=100 height=100 viewBox='0 0 -10 10'", {0, 0, -10, 10}, 1, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Utf16ToUtf8(C.Attrs));
    Load(u"<svg id=s " + std::u16string(C.Attrs) + u"></svg>");
    auto* S = Get<TSVGElement>(u"s");
    ASSERT_NE(S, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(S->ViewBox[i], C.Box[i]) << i;
    EXPECT_DOUBLE_EQ(S->VXRatio, C.VX);
    EXPECT_DOUBLE_EQ(S->VYRatio, C.VY);
  }
}

TEST_F(SVGTest, TheDrawingIsABlockOfTheSizeTheSvgGives) {
  Load(u"<p style='margin:0;height:10px'></p><svg id=s width=120 height=80>"
       u"<rect width=500 height=500 /></svg><p id=after style='margin:0'>x</p>");
  TElement* S = F->Id(u"s");
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->fStyle->fDisplay, dsBlock);
  EXPECT_EQ(S->GetRealTop() + S->BorderRect.Top, 10);
  EXPECT_EQ(S->BorderRect.Width(), 120);
  EXPECT_EQ(S->BorderRect.Height(), 80);
  TElement* After = F->Id(u"after");
  EXPECT_EQ(After->GetRealTop() + After->BorderRect.Top, 90);
}
