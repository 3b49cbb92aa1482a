/*
 * Draws small shapes through the Qt graphics classes onto a white image and reads single pixels
 * back to see where they landed. The canvas tests go through a TGPGraphics or straight to the
 * canvas, and end the scene before they look at the image. Probe points sit close to both sides of
 * an edge, so that a small shift shows. Boxes are half open: one from 10 to 30 paints pixels 10 to
 * 29. The later tests cover a painter owned by the host, a bitmap's own pixels and codecs, and the
 * screen scale.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "graphics/gp_graphics.h"
#include "graphics/graphics_platform.h"
#include "platform/qt/qt_platform.h"
#include "qt_test_env.h"

namespace {

// Draws onto a white image through a TGPGraphics; Done() ends the scene.
struct TImageTarget {
  // Members are built in declaration order, so Image must stay before Canvas, and Canvas before G,
  // each of which is made from the one above it.
  explicit TImageTarget(int w, int h)
      : Image(WhiteImage(w, h)), Canvas(CreateCanvasOnImage(Image)), G(Canvas.get()) {}
  // The result refers to the member Image, so the target has to outlive it. Draw nothing more
  // through G after this call, since the scene has ended.
  QImage& Done() {
    Canvas->EndScene();
    return Image;
  }
  QImage Image;
  std::unique_ptr<TCanvas> Canvas;
  TGPGraphics G;
};

// A 2 x 2 checker: black, white / white, black.
std::unique_ptr<TBitmap> Checker() {
  QImage I(2, 2, QImage::Format_ARGB32_Premultiplied);
  I.setPixel(0, 0, 0xFF000000);
  I.setPixel(1, 0, 0xFFFFFFFF);
  I.setPixel(0, 1, 0xFFFFFFFF);
  I.setPixel(1, 1, 0xFF000000);
  return CreateBitmapFromImage(I);
}

}  // namespace

TEST(QtCanvas, EllipseIsInscribedInItsBox) {
  TImageTarget T(60, 60);
  T.G.FillEllipse(TBrush(0xFFFF0000), 10, 10, 20, 40);  // box (10,10)-(30,50)
  const QImage& I = T.Done();
  EXPECT_EQ(I.pixel(20, 30), 0xFFFF0000u);
  EXPECT_EQ(I.pixel(20, 11), 0xFFFF0000u);
  EXPECT_EQ(I.pixel(11, 30), 0xFFFF0000u);
  EXPECT_TRUE(IsWhite(I, 11, 11));  // inside the box, outside the ellipse
  // QRect's two-point constructor counts both corners as inside, hence 29 and 49 for a box that
  // ends at 30 and 50.
  EXPECT_EQ(PaintedBounds(I), QRect(QPoint(10, 10), QPoint(29, 49)));

  TImageTarget S(60, 60);
  S.G.DrawEllipse(TStrokeBrush(0xFF000000, 1), 0, 0, 10, 20);
  const QRect B = PaintedBounds(S.Done());
  // A 10 x 20 outline (the pen straddles it by half a pixel), not 20 x 40.
  EXPECT_GE(B.left(), 0);
  EXPECT_LE(B.right(), 10);
  EXPECT_LE(B.bottom(), 20);
  EXPECT_GE(B.bottom(), 19);
}

TEST(QtCanvas, RoundedRectangleCutsItsCorners) {
  TImageTarget T(60, 60);
  T.G.DrawSimpleRoundRect(TRectF{10, 10, 50, 50}, 10, TStrokeBrush(0xFF000000, 2));
  const QImage& I = T.Done();
  // A pen 2 wide centred on the edge at 10 covers rows 9 and 10; either one being solid black is
  // enough.
  EXPECT_TRUE(IsBlack(I, 30, 9) || IsBlack(I, 30, 10));  // top edge
  EXPECT_TRUE(IsBlack(I, 9, 30) || IsBlack(I, 10, 30));  // left edge
  EXPECT_TRUE(IsWhite(I, 10, 10));                       // the corner is rounded away
  EXPECT_TRUE(IsWhite(I, 30, 30));                       // only stroked

  QImage F = WhiteImage(60, 60);
  auto C = CreateCanvasOnImage(F);
  C->FillRect(TRectF{10, 10, 50, 50}, 10, 10, 1, TBrush(0xFF0000FF));
  C->EndScene();
  EXPECT_TRUE(IsWhite(F, 10, 10));
  // With radius 10 the corner's centre is (20,20). The middle of pixel (11,11) is 8.5 away on both
  // axes, about 12 in all, so it lies outside the arc. The later probes at 12 and 48 are beside
  // straight edges and must be filled.
  EXPECT_TRUE(IsWhite(F, 11, 11));
  EXPECT_EQ(F.pixel(30, 30), 0xFF0000FFu);
  EXPECT_EQ(F.pixel(12, 30), 0xFF0000FFu);
  EXPECT_EQ(F.pixel(30, 48), 0xFF0000FFu);
}

TEST(QtCanvas, ClipAndRestore) {
  TImageTarget T(60, 60);
  const TCanvasSaveState Outer = T.G.SetClip(TRectF{10, 10, 40, 40});
  T.G.SetClip(TRectF{20, 0, 60, 60});  // nested: (20,10)-(40,40)
  T.G.TranslateTransform(100, 0);      // undone with the clip
  // Outer was returned by the first SetClip, so going back to it drops both clips and the
  // translation in one step. Were the shift by 100 still in force, the next square would miss the
  // 60 wide image.
  T.G.ResetClip(Outer);                // undoes both saves
  T.G.FillRectangle(TBrush(0xFFFF0000), 0, 0, 5, 5);
  const TCanvasSaveState S = T.G.SetClip(TRectF{10, 10, 30, 30});
  T.G.FillRectangle(TBrush(0xFF000000), 0, 0, 60, 60);
  T.G.ResetClip(S);
  T.G.FillRectangle(TBrush(0xFF00FF00), 40, 40, 10, 10);
  const QImage& I = T.Done();
  EXPECT_EQ(I.pixel(2, 2), 0xFFFF0000u);  // drawn untranslated and unclipped
  EXPECT_TRUE(IsWhite(I, 5, 20));
  EXPECT_TRUE(IsWhite(I, 35, 20));
  EXPECT_TRUE(IsBlack(I, 10, 10));
  EXPECT_TRUE(IsBlack(I, 29, 29));
  // The clip's right and bottom edges are exclusive: pixel 29 is the last one painted.
  EXPECT_TRUE(IsWhite(I, 30, 30));
  EXPECT_EQ(I.pixel(45, 45), 0xFF00FF00u);  // the clip is gone
}

TEST(QtCanvas, ExcludeClipPaintsOnlyOutside) {
  QImage I = WhiteImage(30, 30);
  auto C = CreateCanvasOnImage(I);
  C->ExcludeClipRect(TRectF{10, 10, 20, 20});
  C->FillRect(TRectF{0, 0, 30, 30}, 0, 0, 1, TBrush(0xFF000000));
  C->EndScene();
  EXPECT_TRUE(IsBlack(I, 5, 5));
  EXPECT_TRUE(IsWhite(I, 15, 15));
}

TEST(QtCanvas, ImageWithAndWithoutInterpolation) {
  // The squares are two pixels across in total, so the width of the target alone tells the two
  // draws below apart: 2 keeps hard edges, 20 smooths.
  auto B = Checker();
  TImageTarget T(40, 20);
  // As wide as the source: drawn without smoothing even though it is stretched
  // vertically, so every pixel is pure black or pure white.
  T.G.DrawImage(B.get(), TRectF{0, 0, 2, 20}, 0, 0, 2, 2, 0, 1);
  // Wider than the source: smoothed, so grey appears between the squares.
  T.G.DrawImage(B.get(), TRectF{10, 0, 30, 20}, 0, 0, 2, 2, 0, 1);
  const QImage& I = T.Done();
  // Each source row is stretched to ten: the black square of column 0 fills rows 0 to 9, the white
  // one rows 10 to 19.
  for (int y = 0; y < 20; ++y) {
    EXPECT_TRUE(IsBlack(I, 0, y) == (y < 10)) << y;
    EXPECT_TRUE(IsWhite(I, 0, y) == (y >= 10)) << y;
  }
  int grey = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 10; x < 30; ++x) {
      const int v = qRed(I.pixel(x, y));
      // The comparison adds 0 or 1. Values near black or white are left out, so that only clearly
      // blended pixels count; red alone will do because the picture is grey.
      grey += v > 32 && v < 224;
    }
  EXPECT_GT(grey, 20);
}

TEST(QtCanvas, OpacityAndOneToOneBitmap) {
  QImage I = WhiteImage(10, 10);
  auto C = CreateCanvasOnImage(I);
  auto B = Checker();
  C->Draw(4, 4, true, *B);
  C->FillRect(TRectF{0, 0, 2, 2}, 0, 0, 0.5f, TBrush(0xFF000000));
  C->EndScene();
  EXPECT_TRUE(IsBlack(I, 4, 4));
  EXPECT_TRUE(IsWhite(I, 5, 4));
  EXPECT_TRUE(IsBlack(I, 5, 5));
  EXPECT_TRUE(IsWhite(I, 6, 6));
  // Black at half opacity over white gives 255 x 0.5 = 127.5; the tolerance allows for rounding.
  EXPECT_NEAR(qRed(I.pixel(0, 0)), 128, 2);
}

TEST(QtCanvas, PathFillRuleIntersectionAndHitTest) {
  TImageTarget T(100, 100);
  TPathData Ring;
  Ring.AddEllipse(TRectF{0, 0, 100, 100});
  Ring.AddEllipse(TRectF{30, 30, 70, 70});
  TPathData Cut = Ring;
  // Intersect changes the path in place, so it works on a copy and Ring stays whole for the hit
  // tests.
  Cut.Intersect(TRectF{0, 0, 50, 100});  // left half only
  T.G.FillPath(TBrush(0xFF000000), Cut);
  EXPECT_FALSE(T.G.PointinPath(50, 50, Ring));  // the hole
  EXPECT_TRUE(T.G.PointinPath(15, 50, Ring));
  EXPECT_FALSE(T.G.PointinPath(85, 50, Cut));
  const QImage& I = T.Done();
  EXPECT_TRUE(IsBlack(I, 15, 50));
  EXPECT_TRUE(IsWhite(I, 45, 50));  // hole
  EXPECT_TRUE(IsWhite(I, 85, 50));  // cut away
}

TEST(QtCanvas, GradientAndBitmapBrushes) {
  TImageTarget T(100, 40);
  T.G.FillRectangle(TBrush(TRectF{0, 0, 100, 20}, 0, 0xFF000000, 0xFFFFFFFF), 0, 0, 100, 20);
  auto B = Checker();
  // The brush shares ownership of its bitmap, so it is given a clone and B keeps its own.
  TBrush Tiles = TBrush::CreateBitmapBrush(std::shared_ptr<TBitmap>(B->Clone()));
  T.G.FillRectangle(Tiles, 51, 21, 10, 10);  // tiles start at the filled area's corner
  const QImage& I = T.Done();
  EXPECT_LT(qRed(I.pixel(2, 10)), 20);
  EXPECT_GT(qRed(I.pixel(97, 10)), 235);
  // The middle of pixel 50 is 50.5 % along the ramp, about 129 of 255.
  EXPECT_NEAR(qRed(I.pixel(50, 10)), 128, 8);
  EXPECT_TRUE(IsBlack(I, 51, 21));
  EXPECT_TRUE(IsWhite(I, 52, 21));
  EXPECT_TRUE(IsBlack(I, 53, 21));
  EXPECT_TRUE(IsBlack(I, 52, 22));
}

TEST(QtCanvas, HostPainterCanvas) {
  QImage I = WhiteImage(20, 20);
  QPainter P(&I);
  {
    // The canvas borrows P, so the block destroys G and then C before the painter is ended.
    auto C = CreateCanvasOnPainter(P);
    EXPECT_EQ(C->CanvasKind(), "qt");
    EXPECT_EQ(C->Width(), 20);
    TGPGraphics G(C.get());
    G.TranslateTransform(5, 5);
    G.FillRectangle(TBrush(0xFF000000), 0, 0, 2, 2);
    C->EndScene();  // the host's painter stays active
    EXPECT_TRUE(P.isActive());
  }
  P.end();
  EXPECT_TRUE(IsBlack(I, 5, 5));
  EXPECT_TRUE(IsWhite(I, 4, 4));
}

TEST(QtBitmap, PixelsCodecsAndCopies) {
  std::unique_ptr<TBitmap> B = GraphicsPlatform().CreateBitmap(4, 3);
  EXPECT_EQ(B->Width(), 4);
  EXPECT_EQ(B->Height(), 3);
  TBitmapData D;
  ASSERT_TRUE(B->Map(maRead, D));
  EXPECT_EQ(D.GetPixel(3, 2), 0u);  // starts transparent
  B->Unmap(D);
  B->Canvas()->FillRect(TRectF{0, 0, 2, 3}, 0, 0, 1, TBrush(0x80FF0000));
  ASSERT_TRUE(B->Map(maReadWrite, D));       // ends the scene first
  // The brush colour has straight alpha: red becomes 255 x 0x80 / 255 = 0x80 once multiplied by
  // its alpha.
  EXPECT_EQ(D.GetPixel(0, 0), 0x80800000u);  // premultiplied
  // An opaque colour is the same premultiplied or not, so this pixel can be compared exactly after
  // the PNG round trip and in the clone.
  D.SetPixel(3, 0, 0xFF00FF00);
  B->Unmap(D);

  std::vector<uint8_t> Png;
  ASSERT_TRUE(B->SaveToStream(Png));
  std::unique_ptr<TBitmap> C = GraphicsPlatform().CreateBitmap(0, 0);
  EXPECT_TRUE(C->IsEmpty());
  // A failed load reports false and leaves the bitmap empty, and the same object can still load
  // good data afterwards.
  EXPECT_FALSE(C->LoadFromStream({1, 2, 3}));
  EXPECT_TRUE(C->IsEmpty());
  ASSERT_TRUE(C->LoadFromStream(Png));
  ASSERT_TRUE(C->Map(maRead, D));
  EXPECT_EQ(D.Width, 4);
  EXPECT_EQ(D.GetPixel(3, 0), 0xFF00FF00u);
  C->Unmap(D);

  std::unique_ptr<TBitmap> K = B->Clone();
  // Resizing the source after cloning shows that K has pixels of its own.
  B->SetSize(1, 1);
  EXPECT_EQ(K->Width(), 4);
  ASSERT_TRUE(K->Map(maRead, D));
  EXPECT_EQ(D.GetPixel(3, 0), 0xFF00FF00u);
  K->Unmap(D);
}

TEST(QtPlatform, ScreenScaleWithoutDisplayIsOne) {
  EXPECT_EQ(GraphicsPlatform().ScreenScale(), 1.0f);
}
