// Square-corner box shadows painted by TGPGraphics::DrawShadow on the Qt
// canvas: the offset direction, the blur's soft edge and reach, the paint area
// limited to outside the box, and the canvas state left as it was.
#include <gtest/gtest.h>

#include <QImage>

#include "graphics/brush.h"
#include "graphics/canvas.h"
#include "graphics/gp_graphics.h"
#include "platform/qt/qt_platform.h"
#include "qt_test_env.h"

namespace {

const TRectF Box{40, 40, 100, 100};

// A white 140 x 140 image with Box's shadow drawn onto it.
QImage Shadowed(float XOffset, float YOffset, float Blur, uint32_t Color) {
  QImage I = WhiteImage(140, 140);
  auto C = CreateCanvasOnImage(I);
  TGPGraphics G(C.get());
  G.DrawShadow(Box, 0, XOffset, YOffset, Blur, Color);
  C->EndScene();
  return I;
}

int Red(const QImage& I, int x, int y) {
  return qRed(I.pixel(x, y));
}

}  // namespace

TEST(ShadowSquare, HardShadowFollowsTheOffsetOutsideTheBoxOnly) {
  // Cast shape (45, 50) - (105, 110).
  const QImage I = Shadowed(5, 10, 0, 0xFF000000);
  EXPECT_TRUE(IsWhite(I, 41, 41));
  EXPECT_TRUE(IsWhite(I, 99, 99));  // the box itself is never painted
  EXPECT_TRUE(IsBlack(I, 100, 50));
  EXPECT_TRUE(IsBlack(I, 104, 109));
  EXPECT_TRUE(IsBlack(I, 45, 109));
  EXPECT_TRUE(IsWhite(I, 105, 70));
  EXPECT_TRUE(IsWhite(I, 70, 110));
  EXPECT_TRUE(IsWhite(I, 44, 105));
  EXPECT_TRUE(IsWhite(I, 39, 70));  // the shadow lies right of and below the box
  EXPECT_TRUE(IsWhite(I, 70, 39));
  EXPECT_EQ(PaintedBounds(I), QRect(QPoint(45, 50), QPoint(104, 109)));

  const QImage Up = Shadowed(-6, -3, 0, 0xFF000000);
  EXPECT_TRUE(IsBlack(Up, 34, 37));
  EXPECT_TRUE(IsWhite(Up, 100, 70));
  EXPECT_EQ(PaintedBounds(Up), QRect(QPoint(34, 37), QPoint(93, 96)));
}

TEST(ShadowSquare, BlurSoftensTheEdgeWithinTheBlurReach) {
  // Cast shape (45, 50) - (105, 110), blur 8: the paint area is the box grown by
  // 13 horizontally and 18 vertically.
  const QImage I = Shadowed(5, 10, 8, 0xFF000000);
  EXPECT_TRUE(IsWhite(I, 70, 70));
  const int Inside = Red(I, 102, 70), Edge = Red(I, 105, 70), Outside = Red(I, 109, 70);
  EXPECT_LT(Inside, Edge);
  EXPECT_LT(Edge, Outside);
  EXPECT_GT(Inside, 0);            // no longer a hard edge...
  EXPECT_LT(Outside, 255);         // ...and it reaches past the shape
  EXPECT_LT(Red(I, 70, 101), 20);  // deep inside the cast shape: nearly solid
  // Far side: the shape starts 7 px right of x = 38; only a faint tail shows.
  EXPECT_GT(Red(I, 38, 70), Red(I, 102, 70) + 100);
  // Nothing outside the paint area (27, 22) - (113, 118).
  const QRect P = PaintedBounds(I);
  EXPECT_GE(P.left(), 27);
  EXPECT_GE(P.top(), 22);
  EXPECT_LE(P.right(), 112);
  EXPECT_LE(P.bottom(), 117);
  EXPECT_TRUE(P.right() > 106 && P.bottom() > 111);  // the blur does widen it
}

TEST(ShadowSquare, ColourAlphaAndTransparentColour) {
  const QImage Half = Shadowed(5, 10, 0, 0x80000000);
  EXPECT_NEAR(Red(Half, 102, 70), 127, 2);
  const QImage None = Shadowed(5, 10, 8, 0x00000000);
  EXPECT_TRUE(PaintedBounds(None).isEmpty());
}

TEST(ShadowSquare, CanvasClipIsRestoredAfterwards) {
  QImage I = WhiteImage(140, 140);
  auto C = CreateCanvasOnImage(I);
  TGPGraphics G(C.get());
  G.DrawShadow(Box, 0, 5, 10, 4, 0xFF000000);
  G.FillRectangle(TBrush(0xFFFF0000), Box);  // the box itself must be paintable again
  C->EndScene();
  EXPECT_EQ(I.pixel(70, 70), 0xFFFF0000u);
}
