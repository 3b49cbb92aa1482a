// A drawing recorded and replayed gives the same pixels as the same drawing done
// directly, at its own size and stretched.
#include <gtest/gtest.h>

#include "graphics/graphics_platform.h"
#include "graphics/meta_graphics.h"
#include "graphics/pages.h"
#include "graphics/surface.h"
#include "graphics/text_layout.h"
#include "platform/qt/qt_platform.h"
#include "qt_test_env.h"

namespace {

// One drawing that can be run on a live canvas or on a recorder, with the bitmap and font it
// needs. Both runs use the same objects, so any difference in pixels comes from recording and
// replaying.
struct TScene {
  TScene() : Photo(GraphicsPlatform().CreateBitmap(8, 6)) {
    S.SetScale(1);
    TCanvas* C = Photo->Canvas();
    C->FillRect(TRectF{0, 0, 8, 6}, 0, 0, 1, TBrush(0xFF2060A0));
    C->FillEllipse(TRectF{1, 1, 7, 5}, 1, TBrush(0xFFFFD000));
    // Finishes the picture before Draw uses it as an image source.
    C->EndScene();
    Font = S.FontCache->GetFont(u"Arial", 14, TFontStyles{fsItalic});
  }

  // Every recorded kind of operation, with matrices that only multiply.
  void Draw(TGPGraphics& G) {
    G.FillRectangle(TBrush(0xFFE0E0E0), 0, 0, 120, 80);
    G.FillRectangle(TBrush(TRectF{5, 5, 60, 25}, 1, 0xFF0000FF, 0x80FF0000), TRectF{5, 5, 60, 25});
    TStrokeBrush Dotted(0xFF008000, 3);
    Dotted.SetDashStyle(1);
    G.DrawEllipse(Dotted, 70, 5, 40, 30);
    G.FillEllipse(TBrush(0xC0FF00FF), 75.5f, 10.5f, 10, 8);
    G.DrawSimpleRoundRect(TRectF{5, 40, 50, 70}, 6, TStrokeBrush(0xFF000000, 1.5f));
    TPathData P;
    P.AddArc(60, 40, 30, 30, 180, 90);
    P.AddLine(75, 40, 110, 40);
    P.AddLine(110, 40, 100, 75);
    P.CloseFigure();
    // Only the copy is cut; P keeps its full outline for DrawPath below.
    TPathData Cut = P;
    Cut.Intersect(TRectF{60, 40, 100, 60});
    G.FillPath(TBrush(0xFF804000), Cut);
    TStrokeBrush Round(0xFF000080, 2);
    Round.SetLineJoin(0);
    G.DrawPath(Round, P);
    G.DrawRectangle(TStrokeBrush(0xFFFF0000, 1), 2, 2, 20, 20);
    // Nothing resets this shift or the rotation below, so both stay on G when Draw returns. Each
    // call therefore needs a fresh graphics object.
    G.TranslateTransform(3, 50);
    G.DrawImage(Photo.get(), TRectF{0, 0, 8, 6}, 0, 0, 8, 6, 0, 1);
    // Three times the source size, 24 x 18 from 8 x 6, where the draw above is one to one.
    G.DrawImage(Photo.get(), TRectF{10, 0, 34, 18}, 0, 0, 8, 6, 0, 0.7f);
    Font->SetColor(0xFF202020, 1);
    // The layout gets the text first because its height sets the box passed to DrawText.
    TTextLayout* L = Font->Layout();
    L->SetText(u"Ag text");
    G.DrawText(u"Ag text", TSRect{40, 2, 60, L->TextHeight()}, Font, false);
    G.RotateTransform(10);
    G.FillRectangle(TBrush(0x8000FFFF), 60, -10, 20, 10);
  }

  TSurface S;
  std::unique_ptr<TBitmap> Photo;
  // Comes from the font cache of S and is not freed here.
  TGPHtmlFont* Font;
};

void ExpectSameImage(const QImage& A, const QImage& B) {
  ASSERT_EQ(A.size(), B.size());
  int diff = 0;
  QPoint first(-1, -1);
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x)
      if (A.pixel(x, y) != B.pixel(x, y) && diff++ == 0) first = QPoint(x, y);
  EXPECT_EQ(diff, 0) << "first difference at " << first.x() << "," << first.y();
}

}  // namespace

TEST(Replay, PlayMatchesDirectDrawing) {
  TScene Scene;
  QImage Direct = WhiteImage(120, 80);
  {
    auto C = CreateCanvasOnImage(Direct);
    TGPGraphics G(C.get());
    Scene.Draw(G);
  }
  THtPages Pages;  // recorder on a scratch bitmap's canvas, as for printing
  TMetaGraphics& M = *Pages.NewPage()->Meta;
  Scene.Draw(M);
  // Twelve drawing calls plus the translation and the rotation; adding a call to Draw changes this
  // number.
  EXPECT_EQ(M.Count(), 14);
  EXPECT_EQ(BitmapImage(*Pages.TempBmp).pixel(0, 0), 0u);  // nothing drawn on the scratch bitmap

  QImage First = WhiteImage(120, 80), Second = WhiteImage(120, 80);
  for (QImage* I : {&First, &Second}) {
    auto C = CreateCanvasOnImage(*I);
    M.Play(C.get());
  }
  ExpectSameImage(Direct, First);
  ExpectSameImage(First, Second);  // replaying does not use up the recording
  // Two blank images would also be equal, so this makes sure that something was drawn.
  EXPECT_NE(PaintedBounds(Direct), QRect());
}

TEST(Replay, StretchDrawMatchesDirectDrawingAtScale) {
  TScene Scene;
  QImage Direct = WhiteImage(240, 160);
  {
    auto C = CreateCanvasOnImage(Direct);
    // Set before drawing, so the scene's own translation and rotation combine with the scaling.
    C->SetMatrix(TMatrix::CreateScaling(2, 2));
    TGPGraphics G(C.get());
    Scene.Draw(G);
  }
  THtPages Pages;
  TMetaGraphics& M = *Pages.NewPage()->Meta;
  Scene.Draw(M);
  QImage Stretched = WhiteImage(240, 160);
  auto C = CreateCanvasOnImage(Stretched);
  C->SetMatrix(TMatrix::CreateTranslation(7, 7));
  // The scale is 240 / 120 across and 160 / 80 down. Direct has scaling alone, so neither the 50
  // of this rectangle nor the canvas's shift by 7 may show in the result.
  M.StretchDraw(C.get(), TRectF{50, 50, 290, 210}, 120, 80);    // from the origin, scale 2
  EXPECT_EQ(C->GetMatrix(), TMatrix::CreateTranslation(7, 7));  // restored
  C->EndScene();
  ExpectSameImage(Direct, Stretched);
}

TEST(Replay, PageAsBitmap) {
  THtPages Pages;
  // Taken as millimetres at 96 dots per inch this is 793.7 x 1122.5, rounded to the 794 x 1123
  // used in the height below.
  Pages.SetPageSize(210, 297, 96);
  THtPage* P = Pages.NewPage();
  P->Meta->FillRectangle(TBrush(0xFF000000), 0, 0, 397, 100);
  // A width of 397 is half the page's 794, so the bar 100 high ends near row 50 of the bitmap. Row
  // 10 falls inside it and row 100 well below.
  const std::vector<uint8_t> Png = P->AsBitmap(397);
  QImage I;
  ASSERT_TRUE(I.loadFromData(Png.data(), int(Png.size())));
  EXPECT_EQ(I.width(), 397);
  EXPECT_EQ(I.height(), 562);  // 397 x 1123 / 794 = 561.5, to even
  EXPECT_EQ(I.pixel(10, 10), 0xFF000000u);
  EXPECT_EQ(I.pixel(10, 100), 0u);  // the page is transparent where nothing was drawn
  EXPECT_EQ(P->AsMetaFileString(), u"");
}
