// Origins remembered while boxes stand still: inside a scope a query is
// answered once per element; boxes that move inside it (Forget) or between
// scopes are seen at their new places.
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/document.h"
#include "engine/layout/origin_cache.h"
#include "tests/engine/laid_out_document.h"

namespace {

const char16_t* const Nested =
    u"<div id=\"a\" style=\"padding: 10px 0 0 20px\"><div id=\"b\" style=\"padding: 5px 0 0 "
    u"7px\"><div id=\"c\" style=\"height: 4px\"></div></div></div>";

TEST(OriginCache, BoxesMovedBetweenScopesOrAfterForgetAreSeenWhereTheyAre) {
  TLaidOut t(Nested);
  TElement& a = t.Id(u"a");
  TElement& c = t.Id(u"c");
  const TRect before = t.Box(u"c");
  EXPECT_EQ(before.Left, 27);
  EXPECT_EQ(before.Top, 15);
  {
    TOriginScope scope;
    EXPECT_EQ(t.Box(u"c"), before);
    // A box moved while painting (content shifted past a list marker) tells
    // the scope so.
    a.InnerRect.Left += 10;
    TOriginScope::Forget();
    EXPECT_EQ(c.GetRealLeft() + c.BorderRect.Left, 37);
    a.InnerRect.Left -= 10;
    TOriginScope::Forget();
    EXPECT_EQ(t.Box(u"c"), before);
  }
  // A later pass starts afresh: a scrolled or re-laid box is not missed.
  a.InnerRect.Top += 3;
  {
    TOriginScope scope;
    EXPECT_EQ(t.Box(u"c").Top, 18);
  }
  a.InnerRect.Top -= 3;
  EXPECT_EQ(t.Box(u"c"), before) << "outside a scope nothing is remembered";
}

TEST(OriginCache, HitTestFindsTheDeepestBoxPastTheDepthCap) {
  // 600 nested boxes, each 1 px further right and down: the parser keeps the
  // depth it allows and hangs the rest in the deepest box as siblings, stacked.
  std::u16string html;
  for (int i = 0; i < 600; ++i) html += u"<div style=\"padding: 1px 0 0 1px\">";
  html += u"<div id=\"x\" style=\"height: 5px\"></div>";
  for (int i = 0; i < 600; ++i) html += u"</div>";
  TLaidOut t(html, 800, 600);
  const TRect x = t.Box(u"x");
  EXPECT_GT(x.Left, 500) << "one pixel for each level kept";
  for (const TPoint p : {TPoint{x.Left, x.Top}, TPoint{x.Right - 1, x.Bottom - 1}}) {
    TElement* hit = t.Doc.GetElementAt(p.X, p.Y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, &t.Id(u"x"));
  }
  TElement* above = t.Doc.GetElementAt(x.Left, x.Top - 1);
  EXPECT_NE(above, &t.Id(u"x")) << "one pixel above is another box";
}

}  // namespace
