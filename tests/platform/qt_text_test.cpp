/*
 * Checks font metrics, text measuring and text drawing through a TSurface whose canvas paints onto
 * a small white image. Each test takes its font from the surface's FontCache; the drawing tests
 * then set the font's colour, draw into a rectangle, end the scene and read the pixels back.
 * Expected numbers rely on "Arial" resolving to Liberation Sans, so that font must be installed.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "graphics/surface.h"
#include "graphics/text_layout.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_text_layout.h"
#include "qt_test_env.h"

namespace {

// Member order matters: Canvas paints on Image and S is given a bare pointer to Canvas, so
// destruction runs S, Canvas, Image.
struct TTextFixture : ::testing::Test {
  TTextFixture() : Image(WhiteImage(200, 60)), Canvas(CreateCanvasOnImage(Image)) {
    S.SetScale(1);
    S.SetCanvas(Canvas.get());
  }
  QImage Image;
  std::unique_ptr<TCanvas> Canvas;
  TSurface S;
};

// Darkest red value in the image.
int Darkest(const QImage& I) {
  // Red alone will do because these tests draw black on white; 255 means nothing dark was found.
  int d = 255;
  for (int y = 0; y < I.height(); ++y)
    for (int x = 0; x < I.width(); ++x) d = std::min(d, qRed(I.pixel(x, y)));
  return d;
}

}  // namespace

TEST_F(TTextFixture, FontRulesOnQt) {
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 12, TFontStyles());
  EXPECT_EQ(F->LineHeight, 16);
  EXPECT_EQ(F->Ascent, 12);
  EXPECT_EQ(F->Descent, 4);
  // The same request must return the same object, not an equal one.
  EXPECT_EQ(S.FontCache->GetFont(u"Arial", 12, TFontStyles()), F);
  EXPECT_NE(dynamic_cast<TQtTextLayout*>(F->Layout()), nullptr);
  // "Arial" goes to fontconfig as written and comes back as its metric twin.
  EXPECT_EQ(QFontInfo(ToQFont(*F->Font)).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(ToQFont(*F->Font)).pixelSize(), 12);
}

TEST_F(TTextFixture, MeasuringOnQt) {
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 12, TFontStyles());
  const float ab = S.TextWidth(u"ab", F);
  EXPECT_GT(ab, 5);
  EXPECT_LT(ab, 20);
  // A line break measures like a blank here, not as a second line.
  EXPECT_EQ(S.TextWidth(u"ab\ncd", F), S.TextWidth(u"ab cd", F));
  EXPECT_EQ(S.TextWidth(u"ab\u00A0cd", F), S.TextWidth(u"ab cd", F));
  EXPECT_GT(S.TextWidth(u"ab ", F), ab);  // trailing blanks count
  TGPHtmlFont* Big = S.FontCache->GetFont(u"Arial", 24, TFontStyles());
  EXPECT_NEAR(S.TextWidth(u"ab", Big), 2 * ab, 1.5);
  TGPHtmlFont* Bold = S.FontCache->GetFont(u"Arial", 12, TFontStyles{fsBold});
  EXPECT_GT(S.TextWidth(u"mmmm", Bold), S.TextWidth(u"mmmm", F));
}

TEST_F(TTextFixture, DrawTextPlacesTheLayoutAtTheRectangle) {
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 16, TFontStyles());
  F->SetColor(0xFF000000, 1);
  const float w = S.TextWidth(u"Hello", F);
  S.DrawText(u"Hello", TSRect{20, 10, w, 22}, F, false);
  Canvas->EndScene();
  const QRect B = PaintedBounds(Image);
  ASSERT_FALSE(B.isEmpty());
  EXPECT_GE(B.left(), 20);
  EXPECT_LE(B.left(), 23);
  // QRect::right() is the last painted column, not one past it.
  EXPECT_LE(B.right(), 20 + w + 1);
  EXPECT_GE(B.top(), 10);
  EXPECT_LE(B.bottom(), 10 + 22);
  EXPECT_LT(Darkest(Image), 40);
}

TEST_F(TTextFixture, RightToLeftTextStartsAtTheLeftOfItsBox) {
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 16, TFontStyles());
  F->SetColor(0xFF000000, 1);
  const std::u16string Hebrew = u"\u05E9\u05DC\u05D5\u05DD";
  const float w = S.TextWidth(Hebrew, F);
  ASSERT_GT(w, 10);
  // The box is exactly as wide as the text, so text laid leftwards from x = 30 would fall outside
  // it.
  S.DrawText(Hebrew, TSRect{30, 10, w, 22}, F, true);
  Canvas->EndScene();
  const QRect B = PaintedBounds(Image);
  ASSERT_FALSE(B.isEmpty());
  EXPECT_GE(B.left(), 29);
  EXPECT_LE(B.right(), 30 + w + 1);
}

TEST_F(TTextFixture, OpacityFadesText) {
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 20, TFontStyles{fsBold});
  F->SetColor(0xFF000000, 0.5f);
  S.DrawText(u"IIII", TSRect{10, 10, 100, 30}, F, false);
  Canvas->EndScene();
  // Half-opaque black over white leaves 255 * 0.5, about 127.
  EXPECT_NEAR(Darkest(Image), 127, 6);
}
