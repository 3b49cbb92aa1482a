// Inline-blocks on the lines of a laid-out document: placement at the pen,
// line height, wrapping, shrinking to the content, moving below floats, and
// their rectangle by line alignment. Characters are 10 px wide (20 px font,
// headless platform).
#include <gtest/gtest.h>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"

namespace {

struct TLaidOut {
  THtDocument Doc;
  TElement* Box = nullptr;
  TElement* IB = nullptr;

  TLaidOut(const std::u16string& Html, int32_t Width = 400) {
    Doc.Parse(Html);
    Doc.CalcSize(Width);
    Box = Doc.GetElementbyId(u"box");
    IB = Doc.GetElementbyId(u"ib");
  }
  TLineInfo& Line(int32_t i) { return *Box->SelfFlow->GetLine(i); }
};

std::u16string Html(const std::u16string& BoxStyle, const std::u16string& Before) {
  return u"<div id=box style='font-size:20px;" + BoxStyle + u"'>" + Before +
         u"<span id=ib style='display:inline-block; width:50px; height:40px; margin:2px 3px'>"
         u"</span>bb</div>";
}

TEST(FlowInlineBlock, SitsAtThePenAndRaisesTheLine) {
  TLaidOut L(Html(u"width:200px", u"aaaa"));
  ASSERT_TRUE(L.Box && L.IB);
  EXPECT_EQ(L.IB->CalcWidth, 56);  // width plus horizontal margins
  EXPECT_EQ(L.IB->CalcHeight, 44);
  EXPECT_EQ(L.IB->OuterRect, (TRect{40, 0, 96, 44}));
  EXPECT_EQ(L.IB->fLeftOffset, 43);
  EXPECT_EQ(L.IB->StartLine, 0);
  EXPECT_EQ(L.Line(0).Height, 44);
  EXPECT_EQ(L.Line(0).Width, 96 + 20);  // "bb" follows on the same line
  // The box's rectangle: border box at the line offset, top by its margin;
  // item and line are as high, so the baseline shift is 0.
  EXPECT_EQ(L.IB->Rects(0), (TRect{43, 2, 93, 42}));
}

TEST(FlowInlineBlock, RectFollowsTheLineAlignment) {
  TLaidOut L(Html(u"width:200px; text-align:right", u"aaaa"));
  ASSERT_TRUE(L.Box && L.IB);
  // 200 - 116 = 84 of free space shift the whole line.
  EXPECT_EQ(L.IB->Rects(0).Left, 84 + 43);
}

TEST(FlowInlineBlock, WrapsWhenTheLineHasNoRoomLeft) {
  TLaidOut L(Html(u"width:80px", u"aaaa"));
  ASSERT_TRUE(L.Box && L.IB);
  EXPECT_EQ(L.IB->StartLine, 1);
  EXPECT_EQ(L.IB->OuterRect.Left, 0);
  EXPECT_EQ(L.IB->OuterRect.Top, L.Line(1).Y);
  EXPECT_EQ(L.Line(0).Width, 40);
}

TEST(FlowInlineBlock, AutoWidthShrinksToTheContent) {
  TLaidOut L(
      u"<div id=box style='font-size:20px; width:300px'>"
      u"<span id=ib style='display:inline-block; padding:0 4px'>abc</span></div>");
  ASSERT_TRUE(L.Box && L.IB);
  EXPECT_EQ(L.IB->CalcWidth, 30 + 8);
  EXPECT_EQ(L.IB->InnerRect.Width(), 30);
  EXPECT_EQ(L.Line(0).Width, 38);
}

TEST(FlowInlineBlock, MovesDownBesideAFloatUntilItFits) {
  TLaidOut L(
      u"<div id=box style='width:100px'>"
      u"<div style='float:left; width:60px; height:30px'></div>"
      u"<span id=ib style='display:inline-block; width:50px; height:10px'></span></div>");
  ASSERT_TRUE(L.Box && L.IB);
  // 40 pixels beside the float are too few; below it (y 30) there are 100.
  EXPECT_EQ(L.IB->StartLine, 1);
  EXPECT_EQ(L.Line(0).Height, 30);
  EXPECT_EQ(L.IB->OuterRect, (TRect{0, 30, 50, 40}));
}

}  // namespace

namespace {

TEST(FlowRightToLeft, BlocksKeepTheirPlaceAndTextIsRightAligned) {
  TLaidOut L(
      u"<div id=box style='direction:rtl; width:200px; font-size:20px'>"
      u"<p id=p style='width:50px'>ab</p>cd <span id=ib style='display:inline-block; "
      u"width:30px; height:10px'></span></div>");
  ASSERT_TRUE(L.Box && L.IB);
  // The block goes to the right edge (alignment starts at the right in
  // right-to-left text) and stays there.
  TElement* P = L.Doc.GetElementbyId(u"p");
  EXPECT_EQ(P->OuterRect.Left, 150);
  EXPECT_EQ(P->OuterRect.Right, 200);
  // "cd " (30) then the inline-block (30): the line is 60 wide and right-aligned;
  // the run comes first from the right, the box to its left.
  auto* T = dynamic_cast<TTextElement*>(L.Box->E(1));
  ASSERT_NE(T, nullptr);
  const int32_t Line = T->StartLine;
  EXPECT_EQ(L.Line(Line).Width, 60);
  EXPECT_EQ(T->SelfRects[0].Left, 30);
  EXPECT_EQ(T->SelfRects[0].Right, 60);
  EXPECT_EQ(L.IB->OuterRect.Left, 0);
  EXPECT_EQ(L.IB->OuterRect.Right, 30);
  const int32_t Offset = L.Box->SelfFlow->LineOffset(Line);
  EXPECT_EQ(Offset, 140);
  EXPECT_EQ(L.IB->Rects(0).Left, Offset);
  EXPECT_EQ(T->DocumentRect(0).Left, L.Box->GetRealLeft() + L.Box->InnerRect.Left + Offset + 30);
}

}  // namespace
