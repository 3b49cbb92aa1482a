// Rounded box shadows of elements painted on the Qt canvas: the blurred bitmap
// lands at the offset, stays out of the element's own outline, rounds its
// corners, keeps a hard edge for blur 1, and takes the element's opacity.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "engine/paint/element_box_shadow.h"
#include "engine/dom/document.h"
#include "graphics/gp_graphics.h"
#include "platform/qt/qt_platform.h"
#include "qt_test_env.h"

namespace {

const TRect Box{40, 40, 100, 100};

// A white 150 x 150 image with the shadow of a 60 x 60 div styled by Style
// painted for Box.
QImage ElementShadow(const char16_t* Style) {
  THtDocument Doc;
  Doc.Parse(std::u16string(u"<div id=a style='width: 60px; height: 60px; ") + Style + u"'>x</div>");
  TElement* E = Doc.GetElementbyId(u"a");
  EXPECT_NE(E, nullptr);
  QImage I = WhiteImage(150, 150);
  auto C = CreateCanvasOnImage(I);
  TGPGraphics G(C.get());
  if (E) DrawElementShadow(E, &G, Box);
  C->EndScene();
  return I;
}

int Red(const QImage& I, int x, int y) {
  return qRed(I.pixel(x, y));
}

}  // namespace

TEST(ShadowElement, HardRoundedShadowAtTheOffsetOutsideTheElement) {
  // Blur 1: no blur pass. Cast shape (45, 50) - (105, 110), corners of 10 px.
  const QImage I = ElementShadow(u"border-radius: 10px; box-shadow: 5px 10px 1px black");
  EXPECT_TRUE(IsWhite(I, 70, 70));
  EXPECT_TRUE(IsWhite(I, 95, 95));  // inside the element's own rounded outline
  EXPECT_LT(Red(I, 98, 98), 16);    // outside its bottom-right arc the shadow shows
  EXPECT_TRUE(IsBlack(I, 103, 70));
  EXPECT_TRUE(IsBlack(I, 70, 108));
  EXPECT_TRUE(IsWhite(I, 106, 70));
  EXPECT_TRUE(IsWhite(I, 70, 111));
  EXPECT_TRUE(IsWhite(I, 39, 70));
  // Rounded: the cast shape's bottom-right corner is cut off...
  EXPECT_TRUE(IsWhite(I, 104, 109));
  // ...and so is its top-left one, which lies inside the element anyway.
  EXPECT_TRUE(IsWhite(I, 45, 50));
  // Outside the element's bottom-left arc the cast shape shows.
  EXPECT_LT(Red(I, 45, 99), 128);
}

TEST(ShadowElement, BlurredShadowIsSoftAndWider) {
  const QImage Hard = ElementShadow(u"border-radius: 10px; box-shadow: 5px 10px 1px black");
  const QImage Soft = ElementShadow(u"border-radius: 10px; box-shadow: 5px 10px 8px black");
  EXPECT_TRUE(IsWhite(Soft, 70, 70));
  EXPECT_GT(Red(Soft, 103, 70), 0);    // the edge is no longer hard...
  EXPECT_LT(Red(Soft, 108, 70), 255);  // ...and reaches past the shape
  EXPECT_LT(Red(Soft, 103, 70), Red(Soft, 108, 70));
  EXPECT_GT(PaintedBounds(Soft).width(), PaintedBounds(Hard).width());
  // The bitmap spans the cast box grown by twice the blur: nothing beyond it.
  const QRect P = PaintedBounds(Soft);
  EXPECT_GE(P.left(), 45 - 16);
  EXPECT_LE(P.right(), 105 + 16 - 1);
  EXPECT_LE(P.bottom(), 110 + 16 - 1);
}

TEST(ShadowElement, ElementOpacityScalesTheShadow) {
  const QImage I =
      ElementShadow(u"border-radius: 10px; opacity: 0.5; box-shadow: 5px 10px 1px black");
  EXPECT_NEAR(Red(I, 103, 70), 128, 3);
  const QImage S = ElementShadow(u"opacity: 0.5; box-shadow: 5px 10px 0px black");
  EXPECT_NEAR(Red(S, 103, 70), 128, 3);  // square corners take it too
}

TEST(ShadowElement, LargeOffsetsStaySoftAlongTheWholeEdge) {
  // Cast shape (70, 65) - (130, 125): its left edge below the element runs
  // through columns the blur could skip as "solid interior"; it must be as soft
  // there as anywhere.
  const QImage I = ElementShadow(u"border-radius: 10px; box-shadow: 30px 25px 8px black");
  for (int y : {110, 118}) {
    EXPECT_LT(std::abs(Red(I, 69, y) - Red(I, 71, y)), 40) << y;
    EXPECT_GT(Red(I, 67, y), Red(I, 73, y)) << y;
    EXPECT_GT(Red(I, 73, y), 0) << y;
  }
}
