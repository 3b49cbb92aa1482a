/*
 * Checks how a surface chooses where drawing goes and what it leaves out. SetCanvas creates the
 * graphics object G for direct drawing; after StartPaging, G is the recorder of the current page
 * and NewPage moves it on. Text and round rectangles pass through InView first, which compares
 * them with the clip shifted by the offset, except on a paged surface. Tests attach a log canvas
 * and read from its log what got through.
 */
#include "graphics/surface.h"

#include <gtest/gtest.h>

#include "graphics/meta_graphics.h"
#include "graphics/pages.h"
#include "log_canvas.h"

TEST(Surface, StartsWithoutClipOrGraphics) {
  TSurface S;
  EXPECT_EQ(S.ClipRect.width, -1);
  EXPECT_EQ(S.fScaleFactor, 0);
  EXPECT_EQ(S.G, nullptr);
  EXPECT_FALSE(S.Paged());
  EXPECT_EQ(S.ScreenScale, 1.0f);  // headless platform
  ASSERT_NE(S.FontCache, nullptr);
  EXPECT_EQ(S.FontCache->Surface, &S);
}

TEST(Surface, InViewCullsAgainstTheShiftedClip) {
  TSurface S;
  EXPECT_TRUE(S.InView(TSRect{-1000, -1000, 1, 1}));  // width -1: no clip
  S.SetClipRect(0, 0, 0, 100);
  EXPECT_TRUE(S.InView(TSRect{5000, 5000, 1, 1}));  // width 0 also counts as none
  S.SetClipRect(0, 0, 100, 100);
  // The offset moves the clip down to the range 50 to 150, which the cases below probe from both
  // sides; touching an edge counts as visible.
  S.SetOffset(0, 50);
  struct {
    TSRect R;
    bool In;
  } cases[] = {
      {{0, 140, 10, 5}, true},   // overlaps the bottom of the shifted clip
      {{0, 160, 10, 5}, false},  // below it
      {{0, 150, 10, 5}, true},   // touching the bottom edge
      {{0, 40, 10, 10}, true},   // touching the top edge (50)
      {{0, 40, 10, 9}, false},  {{101, 60, 5, 5}, false},  // right of it
      {{-10, 60, 10, 5}, true},                            // touching the left edge
  };
  for (auto& c : cases)
    EXPECT_EQ(S.InView(c.R), c.In)
        << c.R.Left << "," << c.R.Top << " " << c.R.width << "x" << c.R.height;
}

TEST(Surface, SetClipRectAndScale) {
  TSurface S;
  S.SetClipRect(10, 20, 30, 60);
  // The arguments are edges but the stored form is a size: 30 - 10 = 20 and 60 - 20 = 40.
  EXPECT_EQ(S.ClipRect, (TSRect{10, 20, 20, 40}));
  S.SetScale(1.5f);
  EXPECT_EQ(S.Scale(3), 4);  // 4.5 -> 4 (ties to even)
  EXPECT_EQ(S.Scale(5), 8);  // 7.5 -> 8
}

TEST(Surface, SetCanvasReplacesTheGraphics) {
  TSurface S;
  TLogCanvas A, B;
  S.SetCanvas(&A);
  ASSERT_NE(S.G, nullptr);
  EXPECT_EQ(S.G->fCanvas, &A);
  S.SetCanvas(&B);
  EXPECT_EQ(S.G->fCanvas, &B);
  EXPECT_EQ(S.fCanvas, &B);
  // Detaching the canvas must also drop G, or it would keep pointing at B.
  S.SetCanvas(nullptr);
  EXPECT_EQ(S.G, nullptr);
  EXPECT_EQ(S.fCanvas, nullptr);
}

TEST(Surface, DrawTextSkipsBlankAndCulledText) {
  TSurface S;
  S.SetScale(1);
  TLogCanvas C;
  S.SetCanvas(&C);
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 12, TFontStyles());
  // No clip is set yet, so an empty log can only come from the blank check; a non-breaking space
  // counts as blank too.
  S.DrawText(u"\n\r\u00A0 \n", TSRect{0, 0, 50, 16}, F, false);
  S.DrawText(u"", TSRect{0, 0, 50, 16}, F, false);
  EXPECT_TRUE(C.Log.empty());
  S.SetClipRect(0, 0, 100, 100);
  // The text starts at y = 200, below the clip's bottom edge of 100, and this time is dropped for
  // its position.
  S.DrawText(u"far", TSRect{0, 200, 50, 16}, F, false);
  EXPECT_TRUE(C.Log.empty());
  S.DrawText(u"a\nb", TSRect{3, 4, 50, 16}, F, false);
  ASSERT_EQ(C.Log.size(), 1u);
  EXPECT_EQ(C.Log[0], "text 3,4 size 12.0");
  EXPECT_EQ(C.LastLayout->Text(), u"a b");  // line break drawn as a blank
}

TEST(Surface, RoundRectIsCulledLikeText) {
  TSurface S;
  TLogCanvas C;
  S.SetCanvas(&C);
  S.SetClipRect(0, 0, 100, 100);
  const TStrokeBrush Pen(0xFF000000, 1);
  // The left edge of 200 lies past the clip's right edge of 100.
  S.DrawSimpleRoundRect(TRectF{200, 0, 220, 20}, 4, Pen);
  EXPECT_TRUE(C.Log.empty());
  S.DrawSimpleRoundRect(TRectF{10, 10, 30, 30}, 4, Pen);
  ASSERT_EQ(C.Log.size(), 1u);
  EXPECT_EQ(C.Log[0], "drawrect 10,10,30,30 r4 #FF000000");
}

TEST(Surface, PagedSurfaceRecordsIntoItsPages) {
  TSurface S;
  S.SetScale(1);
  TLogCanvas Scratch;
  S.SetCanvas(&Scratch);
  S.StartPaging(210, 297);  // A4 at 96 DPI
  ASSERT_TRUE(S.Paged());
  // Millimetres become pixels: 210 / 25.4 * 96 = 793.7, rounded to 794, and 297 gives 1122.5,
  // rounded up to 1123.
  EXPECT_EQ(S.Pages->PageWidth, 794);
  EXPECT_EQ(S.Pages->PageHeight, 1123);
  ASSERT_EQ(S.Pages->Count(), 1);
  EXPECT_EQ(S.G, S.Pages->CurrentPage->Meta.get());
  S.SetClipRect(0, 0, 10, 10);
  EXPECT_TRUE(S.InView(TSRect{5000, 5000, 1, 1}));  // paged surfaces cull nothing

  // SetCanvas keeps the recorder and only retargets it.
  TGPGraphics* Recorder = S.G;
  TLogCanvas Other;
  S.SetCanvas(&Other);
  EXPECT_EQ(S.G, Recorder);
  EXPECT_EQ(S.G->fCanvas, &Other);

  S.G->FillRectangle(TBrush(0xFFFF0000), 0, 0, 10, 10);
  // From here on G is the recorder of page 1; the rectangle drawn before stays on page 0. Code
  // that kept the old G would go on recording into the earlier page.
  S.NewPage();
  EXPECT_EQ(S.Pages->Count(), 2);
  EXPECT_EQ(S.Pages->Page(1)->Number, 1);
  EXPECT_EQ(S.G, S.Pages->Page(1)->Meta.get());
  EXPECT_EQ(S.Pages->Page(0)->Meta->Count(), 1);
  EXPECT_EQ(S.Pages->Page(1)->Meta->Count(), 0);
  EXPECT_TRUE(Scratch.Log.empty() && Other.Log.empty());  // recorded, not drawn
  // Destroying the surface frees each recorder once (the page owns it).
}
