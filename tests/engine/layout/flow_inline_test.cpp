// Inline boxes on the lines of a flow: their per-line rectangles, the pen
// moves by margins and borders, positions by line alignment and vertical
// alignment, and right-to-left mirroring. Characters are half the font size
// wide (headless platform).
#include <gtest/gtest.h>

#include "tests/engine/flow_test_helpers.h"

namespace {

const char16_t* const SpanBox =
    u"<div id=box style='font-size:10px'>"
    u"<span id=s style='margin-left:3px; border-left:2px solid; margin-right:4px'>aaa bbb</span>"
    u"</div>";

TEST(FlowInline, OneLineTakesMarginsBordersAndOneMorePixel) {
  TFlowFixture F(SpanBox, 1000);
  TElement* S = F.Id(u"s");
  S->CalcInline(F.Flow);
  ASSERT_EQ(S->SelfRects.size(), 1u);
  // The text starts after margin-left + border (5) and is 35 wide; the box
  // goes back over the left edge and on over margin-right + 1.
  EXPECT_EQ(S->SelfRects[0].Left, 0);
  EXPECT_EQ(S->SelfRects[0].Right, 5 + 35 + 4 + 1);
  EXPECT_EQ(F.Flow->X, 5 + 35 + 4);
  EXPECT_EQ(S->StartLine, 0);
  EXPECT_EQ(S->EndLine, 0);
  EXPECT_EQ(S->CalcHeight, 14);  // the run's line height 13.3, rounded up
}

TEST(FlowInline, ABoxCoversEveryLineItsContentWrapsOnto) {
  TFlowFixture F(SpanBox, 30);
  TElement* S = F.Id(u"s");
  S->CalcInline(F.Flow);
  ASSERT_EQ(S->SelfRects.size(), 2u);
  EXPECT_EQ(S->SelfRects[0].Left, 0);
  // "aaa" after the left edge, and the pixel every fragment reaches past its content.
  EXPECT_EQ(S->SelfRects[0].Right, 20 + 1);
  EXPECT_EQ(S->SelfRects[1].Left, 0);
  EXPECT_EQ(S->SelfRects[1].Right, 15 + 4 + 1);
  EXPECT_EQ(S->EndLine, 1);
}

TEST(FlowInline, AnEmptyBoxHasOneRectangleOfTheFontSize) {
  TFlowFixture F(u"<div id=box style='font-size:12px'>ab<span id=e></span></div>", 1000);
  F.Box->E(0)->Calc(F.Flow);
  TElement* E = F.Id(u"e");
  E->CalcInline(F.Flow);
  ASSERT_EQ(E->SelfRects.size(), 1u);
  EXPECT_EQ(E->SelfRects[0].Left, 12);
  EXPECT_EQ(E->SelfRects[0].Height(), 12);
  EXPECT_EQ(E->SelfRects[0].Width(), 1);  // the extra pixel of the end edge
  EXPECT_EQ(F.Flow->X, 12);
}

TEST(FlowInline, TheFirstChildThatWrapsAtOnceTakesTheBoxAlong) {
  TFlowFixture F(u"<div id=box style='font-size:10px'>aaaa<span id=s>bbbb</span></div>", 30);
  F.Box->E(0)->Calc(F.Flow);  // "aaaa" is 20 wide; 10 are left
  TElement* S = F.Id(u"s");
  S->CalcInline(F.Flow);
  EXPECT_EQ(S->StartLine, 1);
  ASSERT_EQ(S->SelfRects.size(), 1u);
  EXPECT_EQ(S->SelfRects[0].Right, 21);
}

TEST(FlowInline, RectsPlaceLinesByAlignmentAndVerticalAlignment) {
  struct TCase {
    const char16_t* Css;
    int32_t Left;
    int32_t Top;  // within a line made 30 high
  };
  // The span is 20 + 1 wide and 14 high (line height 13.3 rounded up).
  const TCase Cases[] = {
      {u"", 0, 12},  // baseline: 22.5 - 10.5
      // The line's used width is the pen's 20; the extra pixel does not count.
      {u"text-align:right", 80, 12},
      {u"text-align:center", 40, 12},
      {u"text-align:justify", 0, 12},
      {u"vertical-align:top", 0, 0},
      {u"vertical-align:bottom", 0, 16},
      {u"vertical-align:middle", 0, 8},
      {u"vertical-align:sub", 0, 15},  // 12 + 2.8
      {u"vertical-align:super", 0, 9},
  };
  for (const TCase& C : Cases) {
    std::u16string Html = u"<div id=box style='font-size:10px;";
    Html += C.Css;
    Html += u"'><span id=s style='";
    Html += C.Css;
    Html += u"'>bbbb</span></div>";
    TFlowFixture F(Html, 100);
    TElement* S = F.Id(u"s");
    S->CalcInline(F.Flow);
    F.Flow->GetLine(0)->Height = 30;
    F.Flow->NextLine(true, true, F.Box);
    const TRect R = S->Rects(0);
    EXPECT_EQ(R.Left, C.Left) << std::string(C.Css,
                                             C.Css + std::char_traits<char16_t>::length(C.Css));
    EXPECT_EQ(R.Top, C.Top) << std::string(C.Css,
                                           C.Css + std::char_traits<char16_t>::length(C.Css));
    EXPECT_EQ(R.Width(), 21);
    EXPECT_EQ(R.Height(), 14);
  }
}

TEST(FlowInline, RightToLeftPiecesEndUpRightAlignedInTheirLine) {
  // "aa " then a span "bb": in right-to-left text the pen runs leftwards from
  // 0, and once the line is finished (25 wide) everything is mirrored into it:
  // the first run at the right end, the span to its left.
  TFlowFixture F(u"<div id=box style='font-size:10px; direction:rtl'>aa <span id=s>bb</span></div>",
                 1000);
  F.LayOutChildren();
  EXPECT_EQ(F.Flow->GetLine(0)->Width, 25);
  for (int32_t i = 0; i < F.Box->GetCount(); ++i) F.Box->E(i)->UpdateRTL(F.Flow);
  TTextElement* A = F.Text(u"box");
  TTextElement* B = F.Text(u"s");
  ASSERT_TRUE(A && B);
  EXPECT_EQ(A->SelfRects[0].Left, 10);
  EXPECT_EQ(A->SelfRects[0].Right, 25);
  EXPECT_EQ(B->SelfRects[0].Left, 0);
  EXPECT_EQ(B->SelfRects[0].Right, 10);
  // The span covers its text; its end edge (the left one here) takes the
  // extra pixel.
  TElement* S = F.Id(u"s");
  EXPECT_EQ(S->SelfRects[0].Left, -1);
  EXPECT_EQ(S->SelfRects[0].Right, 10);
}

TEST(FlowInline, RightToLeftBoxesTakeTheirStartMarginOnTheRight) {
  // The pen moves 5 left for the margin, "bb" (20) follows leftwards; the
  // line is 25 wide. The box covers margin and text, plus the extra pixel
  // at its end (left) edge.
  TFlowFixture F(
      u"<div id=box style='font-size:10px; direction:rtl'>"
      u"<span id=s style='margin-left:5px'>bbbb</span></div>",
      1000);
  F.LayOutChildren();
  ASSERT_EQ(F.Flow->GetLine(0)->Width, 25);
  F.Box->E(0)->UpdateRTL(F.Flow);
  TElement* S = F.Id(u"s");
  TTextElement* T = F.Text(u"s");
  EXPECT_EQ(T->SelfRects[0].Left, 0);
  EXPECT_EQ(T->SelfRects[0].Right, 20);
  EXPECT_EQ(S->SelfRects[0].Left, -1);
  EXPECT_EQ(S->SelfRects[0].Right, 25);
}

TEST(FlowInline, PenDirectionAndBoxDeltas) {
  TFlowFixture F(
      u"<div id=box><span id=l style='margin:0 7px 0 3px; border:2px solid'>x</span>"
      u"<span id=r style='direction:rtl'>x</span></div>",
      100);
  TElement* L = F.Id(u"l");
  EXPECT_EQ(L->LeftDelta(), 5);
  EXPECT_EQ(L->RightDelta(), 9);
  int32_t X = 10;
  L->RTLInc(X, 4);
  EXPECT_EQ(X, 14);
  F.Id(u"r")->RTLInc(X, 4);
  EXPECT_EQ(X, 10);
}

// A child that claims lines it has no rectangles for.
struct TBadChild : TElement {
  int32_t Extra = 0;
  bool Own = false;
  void Calc(TFlow* Flow) override {
    StartLine = Flow->Line;
    EndLine = Flow->Line + Extra;
    SelfRects.assign(Own ? Extra + 1 : 1, TRect{0, 0, 5, 5});
  }
};

TEST(FlowInline, ChildRangesOutsideTheRectanglesRaise) {
  struct TCase {
    bool Own;
    const char* Message;
  };
  const TCase Cases[] = {
      {false, "Selfrects index out of range"},
      {true, "Selfrects index out of range. Tag: span class: c1 c2"},
  };
  for (const TCase& C : Cases) {
    TFlowFixture F(u"<div id=box><span id=s class='c1 c2'><b id=b>x</b></span></div>", 100);
    TElement* S = F.Id(u"s");
    auto* Bad = new TBadChild;
    Bad->Extra = 1;
    Bad->Own = C.Own;
    S->InsertAfter(F.Id(u"b"), Bad);
    try {
      S->CalcInline(F.Flow);
      ADD_FAILURE() << C.Message;
    } catch (const EFlowError& e) {
      EXPECT_STREQ(e.what(), C.Message);
    }
  }
}

}  // namespace
