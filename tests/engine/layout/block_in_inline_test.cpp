// A block inside an inline box: the box splits around the block into
// fragments, only the first carries its start edge and only the last its end
// edge, and blanks next to the edges collapse as at any line start or end.
// Headless platform: a character is 8 px wide at 16 px, a line 22 px high.
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/document.h"
#include "engine/layout/inline_fragments.h"
#include "tests/engine/laid_out_document.h"
#include "utils/str_utils.h"

namespace {

TEST(BlockInInline, TheBoxSplitsAroundTheBlockAndTheEndsTakeTheEdges) {
  TLaidOut t(u"<div><span id=s style='border:3px solid'>aa<div id=d>bb</div>cc</span></div>");
  TElement& S = t.Id(u"s");
  // "aa" on line 0, the block on line 1, "cc" on line 2.
  ASSERT_EQ(S.SelfRects.size(), 3u);
  EXPECT_EQ(t.Box(u"d").Top, 22);
  EXPECT_TRUE(LineHoldsBlock(S, S.StartLine + 1));
  EXPECT_FALSE(LineHoldsBlock(S, S.StartLine));
  const std::vector<TInlineFragment> F = InlineFragments(S);
  ASSERT_EQ(F.size(), 2u) << "the block's line is no fragment of the box";
  EXPECT_EQ(F[0].Index, 0);
  EXPECT_TRUE(F[0].Start);
  EXPECT_FALSE(F[0].End);
  EXPECT_EQ(F[1].Index, 2);
  EXPECT_FALSE(F[1].Start);
  EXPECT_TRUE(F[1].End);
  // Start edge 3 + "aa" 16 + the pixel past the content; "cc" 16 + end edge 3 + 1.
  EXPECT_EQ(S.SelfRects[0].Width(), 3 + 16 + 1);
  EXPECT_EQ(S.SelfRects[2].Width(), 16 + 3 + 1);
}

TEST(BlockInInline, AnEdgeAloneBesideTheBlockKeepsALineOfTheFontSize) {
  // The fragment before a leading block shows only the start edge, the one
  // after a trailing block only the end edge: each keeps a 16 px line when
  // that edge has a width, and takes no line without one.
  struct TCase {
    const char16_t* Style;
    int32_t BlockTop;
    int32_t Height;  // of the container: the block's 22 plus the edge lines
  } Cases[] = {
      {u"", 0, 22},
      {u"border-top:3px solid", 0, 22},
      {u"border-left:3px solid", 16, 38},
      {u"margin-left:5px", 16, 38},
      {u"border-right:3px solid", 0, 38},
      {u"border:3px solid", 16, 54},
  };
  for (const TCase& C : Cases) {
    TLaidOut t(u"<div id=c><span style='" + std::u16string(C.Style) +
               u"'><div id=d>x</div></span></div>");
    EXPECT_EQ(t.Box(u"d").Top, C.BlockTop) << Utf16ToUtf8(C.Style);
    EXPECT_EQ(t.Box(u"c").Bottom, C.Height);
  }
}

TEST(BlockInInline, BlanksBesideTheEdgesCollapse) {
  // The blank after the start edge starts the line; the blanks after "aa",
  // inside two boxes, end the line before the block.
  TLaidOut t(
      u"<div><span id=o style='border-left:3px solid'> <span id=i>aa </span> </span>"
      u"<div>b</div></div>");
  TElement& I = t.Id(u"i");
  ASSERT_EQ(I.SelfRects.size(), 1u);
  EXPECT_EQ(I.SelfRects[0].Left, 3) << "no blank before aa";
  EXPECT_EQ(I.SelfRects[0].Right, 3 + 16 + 1) << "no blank after aa";
  EXPECT_EQ(t.Id(u"o").SelfRects[0].Right, 3 + 16 + 1 + 1);
}

TEST(BlockInInline, AFragmentWithNeitherContentNorEdgeIsNotShown) {
  TLaidOut t(
      u"<div><span id=e style='border-top:3px solid'></span>"
      u"<span id=n style='border-top:3px solid'><span></span></span>"
      u"<span id=l style='border-left:3px solid'></span></div>");
  EXPECT_TRUE(InlineFragments(t.Id(u"e")).empty());
  EXPECT_TRUE(InlineFragments(t.Id(u"n")).empty()) << "an empty box inside is no content";
  EXPECT_EQ(InlineFragments(t.Id(u"l")).size(), 1u) << "its start edge shows";
}

}  // namespace
