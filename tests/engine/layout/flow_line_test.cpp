// The line table of a flow: ending lines, widths, alignment offsets, resets and
// errors, checked on a flow driven by hand.
#include <gtest/gtest.h>

#include "tests/engine/flow_test_helpers.h"
#include "graphics/pages.h"

namespace {

TEST(FlowLines, EndingLinesRecordsWidthsHeightsAndAlignment) {
  TFlowFixture F(u"<div id=box style='text-align:center; line-height:12px'></div>", 200);
  TFlow& Fl = *F.Flow;
  ASSERT_EQ(Fl.LineCount(), 1);
  EXPECT_EQ(Fl.GetLine(0)->Height, 12);  // the container's line height
  EXPECT_EQ(Fl.GetLine(0)->Align, thCenter);

  Fl.X = 50;
  Fl.GetLine(0)->Height = 20;
  Fl.NextLine(true, true, nullptr);
  EXPECT_EQ(Fl.Line, 1);
  EXPECT_EQ(Fl.X, 0);
  EXPECT_EQ(Fl.Y, 20);
  EXPECT_EQ(Fl.Height, 20);
  EXPECT_EQ(Fl.GetLine(0)->Width, 50);
  EXPECT_EQ(Fl.ContentWidth, 50);
  // The new line starts at the pen with the container's line height and the
  // alignment of the line before.
  EXPECT_EQ(Fl.GetLine(1)->Y, 20);
  EXPECT_EQ(Fl.GetLine(1)->Height, 12);
  EXPECT_EQ(Fl.GetLine(1)->Align, thCenter);

  // Without width tracking the content width stays; a right-to-left pen counts
  // by its distance from the line start.
  Fl.X = -80;
  Fl.NextLine(true, false, nullptr);
  EXPECT_EQ(Fl.GetLine(1)->Width, 80);
  EXPECT_EQ(Fl.ContentWidth, 50);
  EXPECT_EQ(Fl.Y, 32);
}

TEST(FlowLines, AnEmptyLineAtThePenStartIsNotEnded) {
  TFlowFixture F(u"<div id=box></div>", 200);
  TFlow& Fl = *F.Flow;
  ASSERT_EQ(Fl.GetLine(0)->Height, 0);
  Fl.NextLine(true, true, nullptr);
  EXPECT_EQ(Fl.Line, 0);
  EXPECT_EQ(Fl.LineCount(), 1);
  // A line with height but no width is ended.
  Fl.GetLine(0)->Height = 5;
  Fl.NextLine(true, true, nullptr);
  EXPECT_EQ(Fl.Line, 1);
  EXPECT_EQ(Fl.Y, 5);
}

TEST(FlowLines, AlignOffsetShiftsByTheFreeSpace) {
  struct TCase {
    THAlign Align;
    int32_t Width;
    int32_t Offset;
  };
  // R is 200 wide, the floats take 10 on the left and 20 on the right.
  const TCase Cases[] = {
      {thRightJustify, 50, 120}, {thCenter, 50, 60},     {thCenter, 49, 60},  // 121 / 2
      {thCenter, 175, -2},                                                    // -5 / 2 towards zero
      {thJustify, 50, 0},        {thLeftJustify, 50, 0}, {thInherit, 50, 0},
  };
  TFlowFixture F(u"<div id=box></div>", 200);
  for (const TCase& C : Cases) {
    TLineInfo& L = *F.Flow->GetLine(0);
    L.Align = C.Align;
    L.Width = C.Width;
    L.LeftOffset = 10;
    L.RightOffset = 20;
    EXPECT_EQ(F.Flow->AlignOffset(0), C.Offset) << int(C.Align) << " " << C.Width;
    EXPECT_EQ(F.Flow->LineOffset(0), 10 + C.Offset);
  }
  EXPECT_EQ(F.Flow->LineOffset(1), 0);
  EXPECT_EQ(F.Flow->LineOffset(-1), 0);
}

TEST(FlowLines, ResetForPaintDropsTrailingEmptyLinesAndResetForLayoutStartsOver) {
  TFlowFixture F(u"<div id=box></div>", 200);
  TFlow& Fl = *F.Flow;
  for (int32_t h : {10, 10, 0}) {
    Fl.GetLine(Fl.Line)->Height = h;
    Fl.X = 5;
    Fl.NextLine(true, true, nullptr);
  }
  ASSERT_EQ(Fl.LineCount(), 4);
  Fl.Reset(false);
  EXPECT_EQ(Fl.LineCount(), 2);
  EXPECT_EQ(Fl.Line, 0);
  EXPECT_EQ(Fl.Y, 0);
  EXPECT_EQ(Fl.ContentWidth, 0);
  EXPECT_EQ(Fl.Height, 20);  // kept for the paint pass

  Fl.GetLine(0)->Height = 0;
  Fl.GetLine(1)->Height = 0;
  Fl.Reset(false);
  EXPECT_EQ(Fl.LineCount(), 1);  // line 0 always stays

  Fl.Reset(true);
  EXPECT_EQ(Fl.LineCount(), 1);
  EXPECT_EQ(Fl.Height, 0);
}

TEST(FlowLines, ReplayMovesOverTheStoredLines) {
  TFlowFixture F(u"<div id=box></div>", 200);
  TFlow& Fl = *F.Flow;
  for (int32_t h : {10, 15, 20}) {
    Fl.GetLine(Fl.Line)->Height = h;
    Fl.X = 5;
    Fl.NextLine(true, true, nullptr);
  }
  Fl.Reset(false);
  EXPECT_TRUE(Fl.GotoLine(0, nullptr));
  EXPECT_TRUE(Fl.GotoLine(2, nullptr));
  EXPECT_EQ(Fl.Line, 2);
  EXPECT_EQ(Fl.Y, 25);
  EXPECT_EQ(Fl.X, 0);
}

TEST(FlowLines, BrokenInvariantsRaise) {
  TFlowFixture F(u"<div id=box></div>", 200);
  for (int32_t i : {-1, 1}) {
    try {
      F.Flow->GetLine(i);
      ADD_FAILURE() << i;
    } catch (const EFlowError& e) {
      EXPECT_STREQ(e.what(), "flow line index out of range");
    }
  }
  TFlow Orphan(nullptr);
  Orphan.X = 3;
  try {
    Orphan.NextLine(true, true, nullptr);
    ADD_FAILURE();
  } catch (const EFlowError& e) {
    EXPECT_STREQ(e.what(), "No container assigned to flow");
  }
}

TEST(FlowLines, GetLineElementFindsTheNearestChildOnTheLine) {
  // Runs of 10 px per character: "aaaa " is 50 wide on line 0, the span starts
  // after it.
  TFlowFixture F(u"<div id=box style='font-size:20px'>aaaa <span id=s>bb</span></div>", 1000);
  F.LayOutChildren();
  TElement* S = F.Id(u"s");
  EXPECT_EQ(F.Flow->GetLineElement(0, 60), S);
  EXPECT_EQ(F.Flow->GetLineElement(0, 500), S);  // nearest, not inside
  EXPECT_EQ(F.Flow->GetLineElement(0, 10), F.Box->E(0));
  EXPECT_EQ(F.Flow->GetLineElement(3, 10), nullptr);
}

}  // namespace

namespace {

// A flow whose lines have the given heights, replayed on a paged surface with
// pages 192 pixels high (2 inches at 96 DPI).
struct TPagedFlow : TFlowFixture {
  explicit TPagedFlow(std::initializer_list<int32_t> Heights,
                      const std::u16string& Html = u"<div id=box></div>")
      : TFlowFixture(Html, 200) {
    for (int32_t h : Heights) {
      Flow->GetLine(Flow->Line)->Height = h;
      Flow->X = 5;
      Flow->NextLine(true, true, nullptr);
    }
    Doc.Surface->StartPaging(50.8, 50.8);
    Flow->Reset(false);
  }
};

TEST(FlowPagedReplay, ALineThatCrossesThePageBottomWaitsForTheNextPage) {
  TPagedFlow F({100, 50, 60});
  ASSERT_TRUE(F.Doc.Surface->Paged());
  ASSERT_EQ(F.Doc.Surface->Pages->CurrentPage->Height, 192);
  TFlow& Fl = *F.Flow;
  Fl.NextLine(false, true, nullptr);
  Fl.NextLine(false, true, nullptr);
  EXPECT_EQ(Fl.Line, 2);
  EXPECT_EQ(Fl.Y, 150);
  EXPECT_EQ(Fl.FirstLinetoPrint, 2);
  Fl.NextLine(false, true, nullptr);  // 150 + 60 is past 192: the line stays
  EXPECT_EQ(Fl.Line, 2);
}

TEST(FlowPagedReplay, AShortNextLineMustFitWhole) {
  TPagedFlow F({100, 85, 10});
  TFlow& Fl = *F.Flow;
  Fl.NextLine(false, true, nullptr);
  EXPECT_EQ(Fl.Line, 1);
  // Line 2 is 10 high, below a tenth of the page, and would end at 195.
  Fl.NextLine(false, true, nullptr);
  EXPECT_EQ(Fl.Line, 1);
}

TEST(FlowPagedReplay, GotoLineStopsAtThePageBottom) {
  TPagedFlow F({100, 100, 10});
  TFlow& Fl = *F.Flow;
  EXPECT_TRUE(Fl.GotoLine(1, nullptr));
  EXPECT_EQ(Fl.Line, 1);
  EXPECT_FALSE(Fl.GotoLine(2, nullptr));  // line 2 starts at 200, below the page
  EXPECT_EQ(Fl.FirstLinetoPrint, 1);
  EXPECT_FALSE(Fl.GotoLine(7, nullptr));  // beyond the table
}

TEST(FlowPagedReplay, GotoLineGivesUpWhenTheReplayCannotMoveOn) {
  // A float is not checked against the page before moving; a first line taller
  // than the page then stops the replay instead of holding it forever.
  TPagedFlow F({250, 10}, u"<div id=box style='float:left'></div>");
  EXPECT_FALSE(F.Flow->GotoLine(1, nullptr));
  EXPECT_EQ(F.Flow->Line, 0);
  EXPECT_EQ(F.Flow->FirstLinetoPrint, 0);
}

TEST(FlowPagedReplay, ResetFirstLineClearsTheWholeSubtree) {
  TFlowFixture F(u"<div id=box><div id=inner></div></div>", 200);
  TElement* Inner = F.Id(u"inner");
  Inner->CheckSelfFlow();
  F.Flow->FirstLinetoPrint = 3;
  Inner->SelfFlow->FirstLinetoPrint = 4;
  F.Doc.ResetFirstLine();
  EXPECT_EQ(F.Flow->FirstLinetoPrint, 0);
  EXPECT_EQ(Inner->SelfFlow->FirstLinetoPrint, 0);
}

}  // namespace
