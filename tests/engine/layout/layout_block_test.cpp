// Block layout on the headless platform: a character is half the font size wide
// (8 px at the document's 16 px) and a line is 4/3 of the font size high (22 px
// after the ceiling). The data cases in tests/data/layout cover the common
// shapes through the command-line tool; these check the rules that need a look
// inside (second passes, provisional widths, coordinates, scroll state).
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/document.h"
#include "engine/layout/block_layout.h"
#include "engine/layout/flow.h"
#include "tests/engine/laid_out_document.h"
#include "utils/str_utils.h"

namespace {

TEST(BlockLayout, FloatShrinksToItsContentButNotPastItsContainer) {
  TLaidOut t(
      u"<div id=\"short\" style=\"float: left\">abc</div>"
      u"<div style=\"width: 100px; clear: both\"><div id=\"long\" style=\"float: right\">"
      u"aaaa bbbb cccc dddd</div></div>");
  EXPECT_EQ(t.Id(u"short").CalcWidth, 24) << "3 characters";
  // The text alone would be 19 x 8 = 152 wide: the float stops at the 100 px
  // of its container and its text wraps there (12 characters a line).
  EXPECT_EQ(t.Box(u"long").Right - t.Box(u"long").Left, 100);
  EXPECT_EQ(t.Id(u"long").CalcHeight, 2 * 22);
}

TEST(BlockLayout, AutoWidthBlocksStretchOrShrink) {
  TLaidOut t(
      u"<div id=\"stretch\">abc</div>"
      u"<div id=\"empty\" style=\"height: 5px\"></div>"
      u"<div id=\"wide\" style=\"width: 20000px\"><div id=\"inner\">abc</div></div>");
  EXPECT_EQ(t.Box(u"stretch").Right, 400) << "a block takes its container's width";
  EXPECT_EQ(t.Box(u"empty").Right, 400) << "an empty block keeps the definite width";
  // Under a container wider than 10000 no width is definite, and a block wider
  // than 9000 shrinks to its content.
  EXPECT_EQ(t.Id(u"inner").CalcWidth, 24);
}

TEST(BlockLayout, DisplayNoneTakesNoRoomAndNoMinimumWidth) {
  TLaidOut t(
      u"<div id=\"f\" style=\"float: left\"><div id=\"n\" style=\"display: none; width: 500px\">"
      u"</div>ab</div><div id=\"after\" style=\"clear: left\"></div>");
  EXPECT_EQ(t.Id(u"n").CalcWidth, 0);
  EXPECT_EQ(t.Id(u"n").CalcHeight, 0);
  EXPECT_EQ(t.Id(u"f").CalcWidth, 16) << "the hidden 500 px child does not widen the float";
  EXPECT_FALSE(t.Id(u"n").Visible());
}

TEST(BlockLayout, AutoMarginsCentreAgainAtEveryWidth) {
  TLaidOut t(
      u"<div id=\"c\" style=\"width: 100px; margin: 0 auto; border: 1px solid\"></div>"
      u"<div id=\"w\" style=\"width: 500px; margin-left: auto\"></div>");
  // Border box 102 in 400: (400 - 102) / 2 = 149 on each side.
  EXPECT_EQ(t.Box(u"c"), (TRect{149, 0, 251, 2}));
  EXPECT_EQ(t.Id(u"c").CalcWidth, 400);
  // Wider than its container: no negative margins, it starts at the left edge.
  EXPECT_EQ(t.Box(u"w").Left, 0);
  t.Layout(300);
  EXPECT_EQ(t.Box(u"c"), (TRect{99, 0, 201, 2})) << "centred in the new width";
  t.Layout(400);
  EXPECT_EQ(t.Box(u"c").Left, 149);
}

TEST(BlockLayout, WidthLimitsApplyBeforeTheContentIsLaidOut) {
  TLaidOut t(
      u"<div id=\"m\" style=\"max-width: 100px\">aaaa bbbb cccc</div>"
      u"<div id=\"both\" style=\"min-width: 300px; max-width: 200px; height: 1px\"></div>");
  EXPECT_EQ(t.Id(u"m").CalcWidth, 100);
  EXPECT_EQ(t.Id(u"m").CalcHeight, 2 * 22) << "the text wraps inside the limited box";
  EXPECT_EQ(t.Id(u"both").CalcWidth, 200) << "the maximum, applied last, wins";
}

TEST(BlockLayout, FloatIntrusionsUseHalfOpenRanges) {
  TLaidOut t(
      u"<div id=\"box\" style=\"width: 300px\"><div style=\"float: left; width: 100px; "
      u"height: 50px\"></div><div style=\"float: right; width: 60px; height: 30px\"></div>"
      u"x</div>");
  TElement& box = t.Id(u"box");
  EXPECT_EQ(box.GetLeft(0, 10), 100);
  EXPECT_EQ(box.GetLeft(49, 60), 100);
  EXPECT_EQ(box.GetLeft(50, 70), 0) << "a float ending where the range starts is not beside it";
  EXPECT_EQ(box.GetRight(20, 25), 60);
  EXPECT_EQ(box.GetRight(30, 40), 0);
  EXPECT_EQ(box.GetLeftClearTop(nullptr), 50);
  EXPECT_EQ(box.GetRightClearTop(nullptr), 30);
  EXPECT_EQ(box.ContentHeight, 50) << "the box encloses its floats";
}

TEST(BlockLayout, FloatsLaterInTheContainerDoNotShiftEarlierLines) {
  // 12 characters a line: "aaaa bbbb" (72 px) ends before the float is placed
  // and stays right-aligned in the full 100 px.
  TLaidOut t(
      u"<div id=\"box\" style=\"width: 100px; text-align: right\">aaaa bbbb cccc dddd"
      u"<div style=\"float: right; width: 30px; height: 10px\"></div></div>");
  EXPECT_EQ(t.Id(u"box").E(0)->Rects(0).Left, 100 - 72);
  t.Layout(400);  // now the container knows it holds floats from the start
  EXPECT_EQ(t.Id(u"box").E(0)->Rects(0).Left, 100 - 72);
}

TEST(BlockLayout, SecondPassGivesTheSameBoxes) {
  const std::u16string html =
      u"<div id=\"box\" style=\"width: 50%\"><div id=\"f\" style=\"float: left; width: 40px; "
      u"height: 60px\"></div><p id=\"p\">aaaa bbbb cccc dddd eeee ffff gggg</p></div>";
  TLaidOut once(html, 300);
  TLaidOut twice(html, 500);
  twice.Layout(300);
  for (const char16_t* id : {u"box", u"f", u"p"})
    EXPECT_EQ(once.Box(id), twice.Box(id)) << std::string(id, id + 3).c_str();
  EXPECT_EQ(once.Id(u"p").E(0)->SelfRects, twice.Id(u"p").E(0)->SelfRects);
}

TEST(BlockLayout, AbsoluteAndFixedBoxesArePlacedAgainstTheirFrame) {
  TLaidOut t(
      u"<div style=\"height: 50px\"></div>"
      u"<div id=\"frame\" style=\"position: relative; padding: 10px; height: 100px\">"
      u"<div id=\"r\" style=\"position: absolute; right: 5px; top: 0; width: 20px; height: "
      u"20px\"></div><div id=\"lr\" style=\"position: absolute; left: 10px; right: 30px; "
      u"height: 5px\"></div></div>"
      u"<div id=\"fx\" style=\"position: fixed; left: 7px; top: 5px; width: 10px; height: "
      u"10px\"></div><div id=\"after\" style=\"height: 5px\"></div>");
  // Frame content box: (10, 60), 380 x 100.
  EXPECT_EQ(t.Box(u"r"), (TRect{10 + 380 - 20 - 5, 60, 10 + 380 - 5, 80}));
  EXPECT_EQ(t.Box(u"lr"), (TRect{20, 60, 10 + 380 - 30, 65})) << "spans between left and right";
  EXPECT_EQ(t.Box(u"fx"), (TRect{7, 5, 17, 15}));
  EXPECT_EQ(t.Box(u"after").Top, 170) << "a fixed box takes no room in the flow";
  EXPECT_EQ(t.Id(u"r").fStyle->ZIndex, 2);
  EXPECT_GE(t.Doc.MaxZIndex, 2);
}

TEST(BlockLayout, BoxesPositionedAgainstNoAncestorFillTheViewportNotTheRoot) {
  // The root's 100 px border and 20 px padding do not move or shrink the
  // frame: it is the 400 x 300 viewport from the canvas origin.
  struct TCase {
    const char16_t* Offsets;
    TRect Expected;
  } Cases[] = {
      {u"top: 0; right: 0; bottom: 0; left: 0", TRect{0, 0, 400, 300}},
      {u"top: 0; right: 0; width: 100%; height: 100%", TRect{0, 0, 400, 300}},
      {u"bottom: 0; left: 0; width: 50%; height: 10%", TRect{0, 270, 200, 300}},
  };
  for (const TCase& C : Cases) {
    TLaidOut t(
        u"<html style=\"border: 100px solid; padding: 20px\"><body>"
        u"<div id=\"p\" style=\"position: absolute; " +
        std::u16string(C.Offsets) + u"\"></div></body></html>");
    EXPECT_EQ(t.Box(u"p"), C.Expected) << Utf16ToUtf8(C.Offsets);
  }
}

TEST(BlockLayout, NegativeMarginPullsTheNextBlockOverTheBox) {
  // 2 px border, then -98 + 96: the second box starts where the first does.
  TLaidOut t(
      u"<div id=\"a\" style=\"border-top: 2px solid; margin-bottom: -98px\"></div>"
      u"<div id=\"b\" style=\"border-top: 2px solid; margin-top: 96px\"></div>"
      u"<div id=\"c\" style=\"height: 5px\"></div>");
  EXPECT_EQ(t.Box(u"b").Top, t.Box(u"a").Top);
  EXPECT_EQ(t.Box(u"c").Top, 2);
}

TEST(BlockLayout, RelativeOffsetsInPercentAreOfTheContainersHeight) {
  TLaidOut t(
      u"<div style=\"height: 300px\"><div id=\"in\" style=\"position: relative; top: 50%; "
      u"height: 100px\"><div id=\"most\" style=\"position: relative; top: -50%; height: 10px\">"
      u"</div></div></div>");
  EXPECT_EQ(t.Id(u"in").OuterRect.Top, 150);
  EXPECT_EQ(t.Id(u"most").OuterRect.Top, -50) << "half of its container's 100 px, upwards";
}

TEST(BlockLayout, CoordinatesFollowContainersScrollAndScale) {
  TLaidOut t(
      u"<div id=\"outer\" style=\"margin: 5px; padding: 10px; border: 2px solid\">"
      u"<div id=\"inner\" style=\"height: 10px\"></div></div>");
  TElement& outer = t.Id(u"outer");
  TElement& inner = t.Id(u"inner");
  EXPECT_EQ(inner.GetRealLeft(), 17);
  EXPECT_EQ(inner.GetRealTop(), 17);
  EXPECT_EQ(outer.GetPageX(), 17) << "the document position of the content box";
  outer.WritableRare().OverflowData = HtMakeOwned<TOverflowData>(&outer);
  outer.Rare().OverflowData->fHOffset = 4;
  outer.Rare().OverflowData->fVOffset = 3;
  EXPECT_EQ(inner.GetRealLeft(), 13);
  EXPECT_EQ(inner.GetRealTop(), 14);
  outer.WritableRare().OverflowData.reset();

  t.Doc.DocOffsetX = 100;
  t.Doc.DocOffsetY = 50;
  t.Doc.Surface->OffsetX = 20;
  t.Doc.Surface->SetScale(2);
  EXPECT_EQ(inner.Sx(3), 100 - 20 + 6);
  EXPECT_EQ(inner.Sy(3), 50 + 6);
  EXPECT_EQ(inner.GetSurfaceLeft(), 17 + 100 - 20);
  EXPECT_EQ(inner.ScaleRect(TRect{1, 2, 3, 4}), (TRect{2, 4, 6, 8}));
}

TEST(BlockLayout, ScrollingOverflowKeepsItsState) {
  TLaidOut t(
      u"<div id=\"s\" style=\"overflow-y: scroll; height: 30px\"><div style=\"height: 100px\">"
      u"</div></div><div id=\"v\" style=\"height: 30px\"></div>");
  TElement& s = t.Id(u"s");
  ASSERT_TRUE(s.Rare().OverflowData);
  EXPECT_EQ(s.Rare().OverflowData->VBar->Max, 100);
  EXPECT_FALSE(s.Rare().OverflowData->VBar->Visible);
  EXPECT_EQ(t.Id(u"v").Rare().OverflowData, nullptr);
  t.Doc.NeedRepaint = false;
  s.Rare().OverflowData->SetHOffset(-5);
  EXPECT_EQ(s.Rare().OverflowData->HBar->Value, 0) << "clamped at 0, unchanged: no repaint";
  EXPECT_FALSE(t.Doc.NeedRepaint);
  s.Rare().OverflowData->SetHOffset(7);
  EXPECT_EQ(s.Rare().OverflowData->HBar->Value, 7);
  EXPECT_TRUE(t.Doc.NeedRepaint);
}

TEST(BlockLayout, DocumentKeepsTheClientSizeOrGrows) {
  TLaidOut narrow(u"<div style=\"width: 50px; height: 20px\"></div>");
  EXPECT_EQ(narrow.Doc.OuterRect, (TRect{0, 0, 400, 300}));
  TLaidOut big(u"<div style=\"width: 700px; height: 900px\"></div>");
  EXPECT_EQ(big.Doc.OuterRect, (TRect{0, 0, 700, 900}));
  EXPECT_EQ(big.Doc.CalcHeight, 900);
}

}  // namespace
