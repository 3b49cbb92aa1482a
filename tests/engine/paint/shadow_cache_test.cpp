// The element's shadow cache: made on the first rounded shadow, reused while
// the shadow and its rectangle stay the same, rebuilt when either changes; and
// square boxes never make one. Runs on the headless platform (memory bitmaps).
#include "engine/paint/shadow_cache.h"

#include <gtest/gtest.h>

#include "engine/dom/document.h"
#include "engine/paint/element_box_shadow.h"
#include "graphics/bitmap.h"
#include "graphics/gp_graphics.h"
#include "graphics/headless_platform.h"
#include "graphics/surface.h"
#include "tests/engine/style_test_helpers.h"

namespace {

struct TShadowFixture {
  explicit TShadowFixture(const char16_t* Style) {
    Doc.Parse(std::u16string(u"<div id=a style='width: 60px; height: 60px; ") + Style +
              u"'>x</div>");
    E = Doc.GetElementbyId(u"a");
  }
  int32_t Renders() const {
    return E->Rare().ShadowCache ? E->Rare().ShadowCache->RenderCount : -1;
  }
  void Draw(const TRect& R) { DrawElementShadow(E, &G, R); }

  THtDocument Doc;
  TElement* E = nullptr;
  THeadlessCanvas Canvas{200, 200};
  TGPGraphics G{&Canvas};
};

const TRect Box{40, 40, 100, 100};

}  // namespace

TEST(ShadowCache, SquareBoxesTakeTheDirectRouteWithoutACache) {
  TShadowFixture F(u"box-shadow: 5px 10px 8px black");
  ASSERT_NE(F.E, nullptr);
  F.Draw(Box);
  EXPECT_EQ(F.E->Rare().ShadowCache, nullptr);
}

TEST(ShadowCache, NoShadowNoCache) {
  TShadowFixture F(u"border-radius: 10px");
  ASSERT_NE(F.E, nullptr);
  F.Draw(Box);
  EXPECT_EQ(F.E->Rare().ShadowCache, nullptr);
}

TEST(ShadowCache, ReusedUntilTheRectangleOrTheShadowChanges) {
  TShadowFixture F(u"border-radius: 10px; box-shadow: 5px 10px 8px black");
  ASSERT_NE(F.E, nullptr);
  F.Draw(Box);
  ASSERT_EQ(F.Renders(), 1);
  ASSERT_NE(F.E->Rare().ShadowCache->B, nullptr);
  // The bitmap covers the cast box grown by twice the blur on every side.
  EXPECT_EQ(F.E->Rare().ShadowCache->B->Width(), 60 + 32);
  EXPECT_EQ(F.E->Rare().ShadowCache->B->Height(), 60 + 32);
  EXPECT_EQ(F.E->Rare().ShadowCache->Shadow.Blur.GetPixels(), 8);
  F.Draw(Box);
  EXPECT_EQ(F.Renders(), 1);

  F.Draw(TRect{41, 40, 101, 100});  // moved
  EXPECT_EQ(F.Renders(), 2);
  F.Draw(TRect{41, 40, 111, 100});  // resized
  EXPECT_EQ(F.Renders(), 3);
  EXPECT_EQ(F.E->Rare().ShadowCache->B->Width(), 70 + 32);

  ApplyCSS(*F.E->fStyle, "box-shadow: 5px 10px 4px black");
  F.Draw(TRect{41, 40, 111, 100});
  EXPECT_EQ(F.Renders(), 4);
  EXPECT_EQ(F.E->Rare().ShadowCache->B->Width(), 70 + 16);

  // Corner radii alone do not invalidate it.
  ApplyCSS(*F.E->fStyle, "border-radius: 4px");
  F.Draw(TRect{41, 40, 111, 100});
  EXPECT_EQ(F.Renders(), 4);

  // A shadow whose colour is gone must not keep painting the old colour.
  F.E->fStyle->BoxShadow->Color = 0;
  F.Draw(TRect{41, 40, 111, 100});
  EXPECT_EQ(F.Renders(), 5);
}

TEST(ShadowCache, ClippedAwayShadowLeavesTheCacheAlone) {
  TShadowFixture F(u"border-radius: 10px; box-shadow: 5px 10px 0px black");
  ASSERT_NE(F.E, nullptr);
  ASSERT_NE(F.Doc.Surface, nullptr);
  F.Doc.Surface->SetClipRect(500, 500, 600, 600);  // far from the box
  F.Draw(Box);
  EXPECT_EQ(F.E->Rare().ShadowCache, nullptr);
}

TEST(ShadowCache, BitmapsRecordedOnAPageOutliveARebuild) {
  TShadowFixture F(u"border-radius: 10px; box-shadow: 5px 10px 3px black");
  ASSERT_NE(F.E, nullptr);
  TSurface& S = *F.Doc.Surface;
  S.SetCanvas(&F.Canvas);
  S.StartPaging(210, 297);
  ASSERT_NE(S.G, nullptr);
  DrawElementShadow(F.E, S.G, Box);
  ASSERT_EQ(F.Renders(), 1);
  TBitmap* First = F.E->Rare().ShadowCache->B.get();
  DrawElementShadow(F.E, S.G, TRect{40, 300, 100, 360});  // the next page's position
  EXPECT_EQ(F.Renders(), 2);
  ASSERT_EQ(F.E->Rare().ShadowCache->Retired.size(), 1u);
  EXPECT_EQ(F.E->Rare().ShadowCache->Retired[0].get(), First);  // still alive for the page replay
}
