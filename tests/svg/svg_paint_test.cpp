// What the SVG elements draw (the recorded drawing operations, surface
// coordinates) and which points hit them.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/dom/text_element.h"
#include "tests/svg/svg_test_helpers.h"

using TLines = std::vector<std::string>;

namespace {

std::vector<std::string> Shapes(const std::vector<std::string>& L) {
  std::vector<std::string> Out;
  for (const std::string& s : L)
    if (s.rfind("fill ", 0) == 0 || s.rfind("stroke ", 0) == 0 || s.rfind("image ", 0) == 0 ||
        s.rfind("matrix ", 0) == 0)
      Out.push_back(s);
  return Out;
}

}  // namespace

TEST_F(SVGTest, RectanglesFillThenStroke) {
  Load(
      u"<svg width=100 height=100>"
      u"<rect x=10 y=20 width=30 height=40 fill=#ff0000 stroke=#0000ff stroke-width=2 />"
      u"<rect x=0 y=0 width=5 height=5 />"
      u"<rect x=0 y=0 width=5 height=5 fill=#ff0000 fill-opacity=0.5 opacity=0.5 stroke=none />"
      u"<rect x=0 y=0 width=5 height=5 fill=none stroke=#00ff00 stroke-dasharray='6 2' "
      u"stroke-linejoin=round />"
      u"<rect x=0 y=0 width=0 height=5 /></svg>");
  EXPECT_EQ(Shapes(Drawn()),
            (TLines{"fill rect [10,20 30x40] #FFFF0000", "stroke rect [10,20 30x40] #FF0000FF w2",
                    // Neither fill nor stroke given: black, one unit wide.
                    "fill rect [0,0 5x5] #FF000000", "stroke rect [0,0 5x5] #FF000000 w1",
                    // Fill opacity and element opacity multiply: 255 / 4.
                    "fill rect [0,0 5x5] #40FF0000",
                    "stroke rect [0,0 5x5] #FF00FF00 w1 dash round-join"}));
}

TEST_F(SVGTest, RoundedRectanglesScaleTheirCornersWithTheDrawing) {
  Load(
      u"<svg width=200 height=200 viewBox='0 0 100 100'>"
      u"<rect x=10 y=10 width=40 height=20 rx=5 stroke=none /></svg>");
  const auto L = Shapes(Drawn());
  ASSERT_EQ(L.size(), 1u);
  // Drawn twice as large, the corner curves reach 10 pixels in.
  EXPECT_EQ(L[0].rfind("fill path M20,30 C20,24.477 24.477,20 30,20 L90,20 ", 0), 0u) << L[0];
}

TEST_F(SVGTest, ViewBoxScalesEveryShapeAlike) {
  // The viewBox maps 100 units onto 200 pixels and moves its min-x/min-y to
  // the corner; rectangles, circles, images and strokes all follow.
  Load(
      u"<svg width=200 height=200 viewBox='10 10 100 100'>"
      u"<rect x=20 y=30 width=30 height=40 fill=#ff0000 stroke=#0000ff stroke-width=2 />"
      u"<circle cx=60 cy=60 r=10 fill=#00ff00 stroke=none />"
      u"<image x=10 y=10 width=20 height=10 href=pic.png /></svg>");
  EXPECT_EQ(
      Shapes(Drawn()),
      (TLines{"fill rect [20,40 60x80] #FFFF0000", "stroke rect [20,40 60x80] #FF0000FF w4",
              "fill ellipse [80,80 40x40] #FF00FF00", "image 40x20 [0,0 40x20] -> [0,0 40x20]"}));
}

TEST_F(SVGTest, CirclesStrokeThenFillTheirSquare) {
  Load(
      u"<svg width=100 height=100><circle id=c cx=50 cy=50 r=10 fill=#00ff00 "
      u"stroke=#000000 stroke-width=4 /><circle cx=5 cy=5 r=0 /></svg>");
  EXPECT_EQ(Shapes(Drawn()), (TLines{"stroke ellipse [40,40 20x20] #FF000000 w4",
                                     "fill ellipse [40,40 20x20] #FF00FF00"}));
  TElement* C = F->Id(u"c");
  EXPECT_EQ(C->OuterRect, (TRect{40, 40, 60, 60}));
  // Hits inside the disc only, not in the corners of its square.
  EXPECT_TRUE(C->HitTest(50, 41));
  EXPECT_FALSE(C->HitTest(42, 42));
}

TEST_F(SVGTest, PathsDrawEveryCommandAndFollowTheirSvg) {
  Load(
      u"<div style='height:8px'></div><svg width=200 height=200 viewBox='0 0 100 100'>"
      u"<path id=p fill=#ff0000 stroke=#0000ff d='M10 10 L20 10 H30 V20 "
      u"C30 30 20 30 20 20 S10 10 10 20 Q5 25 0 20 T0 10 A5 5 0 0 1 10 10 Z' />"
      u"<path id=none /></svg>");
  const auto L = Shapes(Drawn());
  ASSERT_EQ(L.size(), 2u);
  // Scaled by 2 and moved to the svg's place 8 pixels down.
  EXPECT_EQ(L[0].rfind("fill path M20,28 L40,28 L60,28 L60,48 C60,68 40,68 40,48 ", 0), 0u) << L[0];
  EXPECT_NE(L[0].find(" Z nonzero #FFFF0000"), std::string::npos) << L[0];
  EXPECT_EQ(L[1].rfind("stroke path M20,28 ", 0), 0u) << L[1];
  EXPECT_NE(L[1].find("#FF0000FF w2"), std::string::npos) << L[1];

  // Moved 30 to the right (the document shifted on the surface): translated
  // by exactly 30, still twice as large.
  F->Doc.DrawRect.Left = 30;
  const auto M = Shapes(Drawn());
  ASSERT_EQ(M.size(), 2u);
  EXPECT_EQ(M[0].rfind("fill path M50,28 L70,28 L90,28 L90,48 ", 0), 0u) << M[0];

  // A path without "d" draws nothing and is never hit.
  EXPECT_FALSE(F->Id(u"none")->HitTest(20, 28));
  EXPECT_EQ(Get<TSVGPathElement>(u"none")->BasePath, nullptr);
}

TEST_F(SVGTest, PathsAreHitInsideTheirOutlineOnly) {
  // A ring: the inner square runs the other way round, a hole by the
  // non-zero rule.
  Load(
      u"<svg width=200 height=200 viewBox='0 0 100 100'>"
      u"<path id=p d='M0 0h100v100h-100z M25 25v50h50v-50z' /></svg>");
  TElement* P = F->Id(u"p");
  Drawn();
  EXPECT_TRUE(P->HitTest(20, 20));
  EXPECT_FALSE(P->HitTest(100, 100));  // the hole, inside the bounds
  EXPECT_TRUE(P->HitTest(180, 100));
  EXPECT_FALSE(P->HitTest(250, 100));
}

TEST_F(SVGTest, ScaledRectanglesAreHitWhereTheyAreDrawn) {
  Load(
      u"<svg width=200 height=200 viewBox='0 0 100 100'>"
      u"<rect id=r x=10 y=10 width=30 height=30 /><rect id=n x=0 y=0 width=9 height=9 "
      u"style='display:none' /></svg>");
  TElement* R = F->Id(u"r");
  EXPECT_TRUE(R->HitTest(50, 50));  // drawn at 20..80
  EXPECT_TRUE(R->HitTest(78, 78));
  EXPECT_FALSE(R->HitTest(85, 50));  // inside the unscaled box, outside the drawn one
  EXPECT_FALSE(F->Id(u"n")->HitTest(2, 2));
}

TEST_F(SVGTest, GroupsTransformTheirChildrenOnly) {
  // The drawing sits 8 pixels down: a group scales about the drawing's own
  // origin, not the page's, and the next sibling draws untransformed.
  Load(
      u"<div style='height:8px'></div><svg width=100 height=100>"
      u"<g transform='translate(10, 20)'><rect width=5 height=5 stroke=none /></g>"
      u"<g transform='scale(2)'><rect width=5 height=5 stroke=none /></g>"
      u"<g transform='matrix(1 0 0 1 3 4)'><rect width=5 height=5 stroke=none /></g>"
      u"<rect x=1 width=5 height=5 stroke=none /></svg>");
  EXPECT_EQ(Shapes(Drawn()),
            (TLines{"matrix multiply 1 0 0 1 10 20", "fill rect [0,8 5x5] #FF000000",
                    "matrix multiply 1 0 0 1 -10 -20", "matrix multiply 2 0 0 2 0 -8",
                    "fill rect [0,8 5x5] #FF000000", "matrix multiply 0.5 0 0 0.5 0 4",
                    "matrix multiply 1 0 0 1 3 4", "fill rect [0,8 5x5] #FF000000",
                    "matrix multiply 1 0 0 1 -3 -4", "fill rect [1,8 5x5] #FF000000"}));
}

TEST_F(SVGTest, TextIsAnchoredAtItsBaselinePoint) {
  // Ten characters of 20 pixels measure 100 pixels on the headless platform.
  Load(
      u"<svg width=300 height=100 style='font-size:20px'>"
      u"<text id=s x=100 y=50>abcdefghij</text>"
      u"<text id=m x=100 y=50 text-anchor=middle>abcdefghij</text>"
      u"<text id=e x=100 y=50 text-anchor=end fill=#ff0000>abcdefghij</text></svg>");
  const auto L = Drawn();
  const auto Texts = Starting(L, "text ");
  ASSERT_EQ(Texts.size(), 3u);
  // Each is drawn in a frame whose origin is the baseline point (100, 50).
  EXPECT_EQ(Starting(L, "matrix multiply 1 0 0 1 100 50").size(), 3u);
  EXPECT_EQ(Texts[0].rfind("text 0,", 0), 0u) << Texts[0];
  EXPECT_EQ(Texts[1].rfind("text -50,", 0), 0u) << Texts[1];
  EXPECT_EQ(Texts[2].rfind("text -100,", 0), 0u) << Texts[2];
  EXPECT_NE(Texts[2].find("#FFFF0000"), std::string::npos) << Texts[2];  // the fill colours it

  auto* M = Get<TSVGTextElement>(u"m");
  EXPECT_EQ(M->DR.Left, 50);
  EXPECT_EQ(M->DR.Right, 150);
  EXPECT_LT(M->DR.Top, 50);
  EXPECT_TRUE(M->HitTest(60, 45));
  EXPECT_FALSE(M->HitTest(160, 45));
  EXPECT_FALSE(Get<TSVGTextElement>(u"s")->HitTest(60, 45));
}

// The glyphs stand on the baseline point in both layout modes: standards
// mode builds line boxes from font metrics, and the text's box must still be
// taken to its point, not left where its line would put it.
TEST_F(SVGTest, TextStandsOnItsBaselineInEitherMode) {
  for (const bool Standards : {false, true}) {
    SCOPED_TRACE(Standards ? "standards mode" : "default mode");
    Load(
        u"<p>Text before the drawing</p><svg width=300 height=100 style='font-size:20px'>"
        u"<text x=100 y=50>abc</text></svg>",
        Standards);
    const auto Texts = Starting(Drawn(), "text ");
    ASSERT_EQ(Texts.size(), 2u);
    // "text LEFT,TOP ...": the box's top in the frame whose origin is the
    // baseline point lies above it, by less than the font's size.
    float Left = 0, Top = 0;
    ASSERT_EQ(std::sscanf(Texts[1].c_str(), "text %f,%f", &Left, &Top), 2) << Texts[1];
    EXPECT_EQ(Left, 0) << Texts[1];
    EXPECT_LT(Top, 0) << Texts[1];
    EXPECT_GT(Top, -27) << Texts[1];  // within the line height of 4/3 the size
  }
}

TEST_F(SVGTest, RotatedTextTurnsAboutItsPointAlone) {
  Load(
      u"<svg width=300 height=100><text x=100 y=50 transform='rotate(90)'>ab</text>"
      u"<rect width=5 height=5 stroke=none /></svg>");
  const auto L = Shapes(Drawn());
  ASSERT_EQ(L.size(), 3u);
  // Turned a quarter clockwise about (100, 50), then turned back.
  EXPECT_EQ(L[0], "matrix multiply 0 1 -1 0 100 50");
  EXPECT_EQ(L[1].rfind("matrix multiply 0 -1 1 0 ", 0), 0u) << L[1];
  EXPECT_EQ(L[2], "fill rect [0,0 5x5] #FF000000");
}

TEST_F(SVGTest, ImagesLoadLikeImgAndSitAtTheirPosition) {
  Load(
      u"<svg width=200 height=200><image id=a x=10 y=20 width=30 height=40 href=pic.png />"
      u"<image id=b x=50 y=50 xlink:href='my%20pic.png' />"
      u"<image id=c x=0 y=0 width=9 height=9 href=missing.png /></svg>");
  EXPECT_EQ(Shapes(Drawn()), (TLines{"image 40x20 [0,0 40x20] -> [10,20 30x40]",
                                     "image 10x10 [0,0 10x10] -> [50,50 10x10]"}));
  EXPECT_EQ(Asked, (std::vector<std::u16string>{u"pic.png", u"my pic.png", u"missing.png"}));
  EXPECT_TRUE(Get<TSVGImageElement>(u"c")->Url.empty());  // a miss is not asked again
  EXPECT_TRUE(F->Id(u"a")->HitTest(12, 58));
  EXPECT_FALSE(F->Id(u"a")->HitTest(12, 61));
}

TEST_F(SVGTest, HoverRestylesAFill) {
  // Paint attributes are the element's own style, above every rule: the
  // colour a hover rule changes comes from a rule too.
  Load(
      u"<style>.bar { fill: #ff0000 } rect:hover { fill: #00ff00 }</style><svg width=200 "
      u"height=200 viewBox='0 0 100 100'><rect id=r class=bar x=10 y=10 width=30 height=30 "
      u"stroke=none /></svg>");
  EXPECT_EQ(Shapes(Drawn()), (TLines{"fill rect [20,20 60x60] #FFFF0000"}));
  F->Doc.OnMouseMove(50, 50, 0);
  EXPECT_TRUE(F->Doc.fStyle && F->Id(u"r")->fStyle->CurrentPC.Contains(pcHover));
  EXPECT_EQ(Shapes(Drawn()), (TLines{"fill rect [20,20 60x60] #FF00FF00"}));
  F->Doc.OnMouseMove(90, 90, 0);
  EXPECT_EQ(Shapes(Drawn()), (TLines{"fill rect [20,20 60x60] #FFFF0000"}));
}

TEST_F(SVGTest, AViewBoxOfNoSizeDrawsNothing) {
  Load(
      u"<svg width=100 height=100 viewBox='0 0 0 100'><rect width=5 height=5 />"
      u"<circle cx=5 cy=5 r=5 /><path d='M0 0h5v5z' /><text>t</text></svg>");
  EXPECT_TRUE(Shapes(Drawn()).empty());
  EXPECT_TRUE(Starting(Drawn(), "text").empty());
}

TEST_F(SVGTest, PrintedDrawingsKeepEveryPathAndAreNeverCut) {
  // An A4 page is 1123 pixels high at 96 DPI.
  Load(
      u"<svg id=a width=100 height=100><path d='M0 0h50v50z' stroke=none />"
      u"<path d='M0 0L9 9' fill=none /></svg>"
      u"<div style='height:1000px'></div><svg id=b width=100 height=100>"
      u"<rect width=5 height=5 /></svg>");
  F->Doc.Surface->StartPaging(210, 297);
  F->Doc.CalcSize(0);
  const auto L = Shapes(Drawn());
  EXPECT_EQ(L, (TLines{"fill path M0,0 L50,0 L50,50 Z nonzero #FF000000",
                       "stroke path M0,0 L9,9 nonzero #FF000000 w1"}));
  // The second drawing would cross the page's bottom: it waits for the next.
  EXPECT_TRUE(F->Id(u"a")->Flags.Contains(efCompletelyDrawn));
  EXPECT_FALSE(F->Id(u"b")->Flags.Contains(efCompletelyDrawn));
}

TEST_F(SVGTest, ShapesOutsideTheViewAreNotDrawn) {
  Load(
      u"<svg width=300 height=300><rect x=0 y=0 width=50 height=50 stroke=none />"
      u"<path d='M0 250h50v40z' stroke=none /><circle cx=280 cy=20 r=10 stroke=none />"
      u"</svg>");
  // Only the band 200..260 of the page shows: the path reaches into it.
  const auto L = Shapes(F->Record(TSRect{0, 200, 400, 60}));
  ASSERT_EQ(L.size(), 1u);
  EXPECT_EQ(L[0].rfind("fill path M0,250 ", 0), 0u) << L[0];
  EXPECT_EQ(Shapes(F->Record(TSRect{0, 0, 400, 60})).size(), 2u);
  EXPECT_TRUE(Shapes(F->Record(TSRect{0, 400, 400, 60})).empty());
}
