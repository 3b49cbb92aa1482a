#include <gtest/gtest.h>

#include "graphics/font_cache.h"
#include "graphics/html_font.h"
#include "graphics/surface.h"
#include "graphics/text_layout.h"
#include "log_canvas.h"

TEST(Font, LineMetricsFollowTheSize) {
  TSurface S;
  S.SetScale(1);
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 12, TFontStyles());
  EXPECT_EQ(F->LineHeight, 16);
  EXPECT_EQ(F->Ascent, 12);
  EXPECT_EQ(F->Descent, 4);
  ASSERT_NE(F->Font, nullptr);
  EXPECT_EQ(F->Font->Size, 12);

  TSurface Z;
  Z.SetScale(2);  // the platform font and metrics are in canvas units
  TGPHtmlFont* G = Z.FontCache->GetFont(u"Arial", 12, TFontStyles());
  EXPECT_EQ(G->Height, 12);
  EXPECT_EQ(G->Font->Size, 24);
  EXPECT_EQ(G->LineHeight, 32);
}

TEST(Font, CacheKeysOnNameSizeAndStyle) {
  TSurface S;
  S.SetScale(1);
  TFontCache& C = *S.FontCache;
  EXPECT_EQ(TFontCache::Key(u"Arial", 13, TFontStyles{fsBold}), u"Arial|13|1");
  EXPECT_EQ(TFontCache::Key(u"Arial", 13, TFontStyles{fsItalic, fsStrikeOut}), u"Arial|13|10");
  TGPHtmlFont* A = C.GetFont(u"", 16, TFontStyles());
  EXPECT_EQ(A->Family, u"Arial");
  EXPECT_EQ(A->Font->Family, u"Arial");  // family names go to the font system as written
  EXPECT_EQ(C.GetFont(u"", 16, TFontStyles()), A);
  TGPHtmlFont* Named = C.GetFont(u"Arial", 16, TFontStyles());
  EXPECT_NE(Named, A);  // an empty name is a key of its own
  EXPECT_NE(C.GetFont(u"Arial", 16, TFontStyles{fsBold}), Named);
  EXPECT_NE(C.GetFont(u"Arial", 17, TFontStyles()), Named);
  EXPECT_EQ(C.GetFont(u"Arial", 16, TFontStyles()), Named);
  EXPECT_EQ(C.Count(), 4);
}

TEST(Font, SetColorTouchesTheLayoutOnlyOnChange) {
  TSurface S;
  S.SetScale(1);
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 12, TFontStyles());
  EXPECT_EQ(F->Brush, nullptr);
  TTextLayout* L = F->Layout();
  EXPECT_EQ(F->Layout(), L);  // one layout per font
  EXPECT_EQ(L->MaxSize(), (TPointF{10000, 10000}));
  EXPECT_FALSE(L->WordWrap());
  F->SetColor(0xFF102030, 1);
  ASSERT_NE(F->Brush, nullptr);
  EXPECT_EQ(F->Brush->Color, 0xFF102030u);
  EXPECT_EQ(L->Color(), 0xFF102030u);
  const uint32_t rev = L->Revision();
  F->SetColor(0xFF102030, 1);
  EXPECT_EQ(L->Revision(), rev);
  // The brush takes the opacity as its alpha; text is faded by it as well.
  F->SetColor(0xFF102030, 0.5f);
  EXPECT_EQ(F->Brush->Color, 0x80102030u);
  EXPECT_EQ(L->Color(), 0x80102030u);
  EXPECT_GT(L->Revision(), rev);
}

TEST(Font, SetFontWithSameValuesKeepsThePlatformFont) {
  TSurface S;
  S.SetScale(1);
  TGPHtmlFont F(&S);
  F.SetFont(u"Verdana", 10, TFontStyles{fsItalic});
  const TFont* Before = F.Font.get();
  F.SetFont(u"Verdana", 10, TFontStyles{fsItalic});
  EXPECT_EQ(F.Font.get(), Before);
  TTextLayout* L = F.Layout();
  EXPECT_EQ(L->Font().Family, u"Verdana");
  F.SetFont(u"Verdana", 20, TFontStyles{fsItalic});
  EXPECT_EQ(L->Font().Size, 20);  // the layout follows the font
}

TEST(Font, TextWidthMeasuresLineBreaksAsBlanks) {
  TSurface S;
  S.SetScale(1);
  TLogCanvas C;
  S.SetCanvas(&C);
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 10, TFontStyles());
  EXPECT_EQ(S.TextWidth(u"", F), 0);
  // Headless metrics: half the size per character.
  EXPECT_EQ(S.TextWidth(u"abcd", F), 20);
  EXPECT_EQ(S.TextWidth(u"ab\ncd", F), S.TextWidth(u"ab cd", F));
  EXPECT_EQ(F->Layout()->Text(), u"ab cd");
  const uint32_t rev = F->Layout()->Revision();
  S.TextWidth(u"ab cd", F);  // same text again: the layout is left alone
  EXPECT_EQ(F->Layout()->Revision(), rev);
}
