// Text runs broken into lines: white-space preparation, word wrapping at the
// flow width, long words, hanging spaces, no-wrap and pre text, line heights,
// right-to-left pens and the runs that take no room. Characters are half the
// font size wide (headless platform): 10 px at the 20 px used here.
#include <gtest/gtest.h>

#include "tests/engine/flow_test_helpers.h"

namespace {

using TTexts = std::vector<std::u16string>;

std::u16string Box(const std::u16string& Style, const std::u16string& Inner) {
  return u"<div id=box style='font-size:20px;" + Style + u"'>" + Inner + u"</div>";
}

TEST(TextPrepare, WhiteSpaceModesShapeThePreparedText) {
  struct TCase {
    const char16_t* Mode;
    const char16_t* Content;
    const char16_t* Prepared;
  };
  const TCase Cases[] = {
      {u"normal", u"a  \r\n\t b", u"a b"},
      {u"nowrap", u"a \n b", u"a b"},
      {u"pre-line", u"a \n  b", u"a\nb"},  // the break survives the space before it
      {u"pre-line", u"a   b\r\n\r\nc", u"a b\nc"},
      {u"pre", u"a\r\nb\rc  \td\n", u"a\nb\nc       d\n"},
      // A tab in pre moves to the next multiple of 8 columns of its line.
      {u"pre", u"\tx", u"        x"},
      {u"pre", u"abcdefgh\ti", u"abcdefgh        i"},
      {u"pre", u"ab\n1234567\t\tc", u"ab\n1234567         c"},
      {u"pre-wrap", u"a  \r\nb", u"a  \r\nb"},
      {u"normal", u"abc", u"abc"},
  };
  for (const TCase& C : Cases) {
    THtDocument Doc;
    Doc.Parse(u"<div id=box style='white-space:" + std::u16string(C.Mode) + u"'>x</div>");
    auto* T = dynamic_cast<TTextElement*>(Doc.GetElementbyId(u"box")->E(0));
    ASSERT_NE(T, nullptr);
    T->SetContent(C.Content);
    T->PrepareText();
    EXPECT_EQ(T->PreparedText(), C.Prepared) << std::string(C.Mode, C.Mode + 8);
    // pre-wrap text is copied afresh on every layout.
    EXPECT_EQ(T->TextPrepared, std::u16string(C.Mode) != u"pre-wrap");
  }
}

TEST(TextBreak, WordsWrapAtTheFlowWidth) {
  struct TCase {
    int32_t Width;
    TTexts Lines;
  };
  const TCase Cases[] = {
      {1000, {u"hello world foo"}},
      {100, {u"hello", u"world foo"}},
      {60, {u"hello", u"world", u"foo"}},
      {150, {u"hello world foo"}},  // exactly full
  };
  for (const TCase& C : Cases) {
    TFlowFixture F(Box(u"", u"hello world foo"), C.Width);
    TTextElement* T = F.Text(u"box");
    T->Calc(F.Flow);
    EXPECT_EQ(LineTexts(*T), C.Lines) << C.Width;
    ASSERT_EQ(T->SelfRects.size(), C.Lines.size());
    EXPECT_EQ(T->StartLine, 0);
    EXPECT_EQ(T->EndLine, static_cast<int32_t>(C.Lines.size()) - 1);
    for (size_t i = 0; i < C.Lines.size(); ++i) {
      const TRect& R = T->SelfRects[i];
      EXPECT_EQ(R.Left, 0);
      EXPECT_EQ(R.Width(), 10 * static_cast<int32_t>(C.Lines[i].size()));
      EXPECT_EQ(T->Lines[i].Width, R.Width());
      EXPECT_EQ(R.Top, F.Flow->GetLine(static_cast<int32_t>(i))->Y);
      EXPECT_EQ(R.Height(), 27);  // the font's line height 26.7, rounded up
    }
    EXPECT_EQ(T->CalcHeight, 27);
  }
}

TEST(TextBreak, AWordWiderThanTheLineBreaksBetweenCharacters) {
  struct TCase {
    int32_t Width;
    TTexts Lines;
  };
  const TCase Cases[] = {
      {45, {u"abcd", u"efgh", u"ij"}},
      {5, {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"}},  // one per line at least
      {0, {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"}},
  };
  for (const TCase& C : Cases) {
    TFlowFixture F(Box(u"", u"abcdefghij"), C.Width);
    TTextElement* T = F.Text(u"box");
    T->Calc(F.Flow);
    EXPECT_EQ(LineTexts(*T), C.Lines) << C.Width;
  }
}

TEST(TextBreak, AWordThatDoesNotFitAfterOtherContentMovesDownWithTheRun) {
  TFlowFixture F(Box(u"", u"abcde"), 100);
  TTextElement* T = F.Text(u"box");
  F.Flow->X = 60;  // something 60 wide is already on the line
  T->Calc(F.Flow);
  EXPECT_EQ(T->StartLine, 1);
  EXPECT_EQ(T->EndLine, 1);
  EXPECT_EQ(LineTexts(*T), TTexts{u"abcde"});
  ASSERT_EQ(T->SelfRects.size(), 1u);
  EXPECT_EQ(T->SelfRects[0].Left, 0);
  EXPECT_EQ(T->SelfRects[0].Top, 27);  // the line left behind took the run's height
  EXPECT_EQ(F.Flow->X, 50);            // the placeholder did not move the pen
}

TEST(TextBreak, TrailingSpacesHangInsteadOfWrapping) {
  // Before an inline neighbour the run keeps its trailing space: "abcd " is 50
  // wide but fits 45 without the space.
  TFlowFixture F(Box(u"", u"abcd <span>x</span>"), 45);
  TTextElement* T = F.Text(u"box");
  T->Calc(F.Flow);
  EXPECT_EQ(LineTexts(*T), TTexts{u"abcd "});
  EXPECT_EQ(T->SelfRects[0].Width(), 40);
  EXPECT_EQ(F.Flow->Line, 0);
}

TEST(TextBreak, RunEndsAreTrimmedBesideBlocksAndAtTheLineStart) {
  TFlowFixture F(Box(u"", u"  ab  <p>x</p>"), 1000);
  TTextElement* T = F.Text(u"box");
  T->Calc(F.Flow);
  EXPECT_EQ(LineTexts(*T), TTexts{u"ab"});
  EXPECT_EQ(T->SelfRects[0].Width(), 20);
}

TEST(TextBreak, SpacesBetweenBlocksTakeNoRoom) {
  TFlowFixture F(Box(u"", u"<p>a</p>   \n <p>b</p>"), 1000);
  TTextElement* T = F.Text(u"box", 1);
  ASSERT_NE(T, nullptr);
  T->Calc(F.Flow);
  EXPECT_TRUE(T->Empty);
  EXPECT_TRUE(T->NearBlock);
  EXPECT_FALSE(T->Visible());
  EXPECT_TRUE(T->Lines.empty());
  EXPECT_TRUE(T->SelfRects.empty());
  EXPECT_EQ(F.Flow->GetLine(0)->Height, 0);
}

TEST(TextBreak, NoWrapTextStaysWholeAndMovesDownWhenItDoesNotFit) {
  TFlowFixture F(Box(u"white-space:nowrap", u"aaa bbb ccc"), 50);
  TTextElement* T = F.Text(u"box");
  T->Calc(F.Flow);
  EXPECT_EQ(LineTexts(*T), TTexts{u"aaa bbb ccc"});
  EXPECT_EQ(T->SelfRects[0].Width(), 110);

  TFlowFixture G(Box(u"white-space:nowrap", u"aaa bbb"), 100);
  TTextElement* U = G.Text(u"box");
  G.Flow->X = 40;  // 60 left for 70
  U->Calc(G.Flow);
  EXPECT_EQ(U->StartLine, 1);
  EXPECT_EQ(U->SelfRects.size(), 1u);
  EXPECT_EQ(U->SelfRects[0].Left, 0);
  EXPECT_EQ(U->SelfRects[0].Width(), 70);
}

TEST(TextBreak, PreTextBreaksOnlyAtLineFeedsAndEmptyLinesKeepTheirHeight) {
  TFlowFixture F(Box(u"white-space:pre", u"ab  c\n\nlong line here\n"), 50);
  TTextElement* T = F.Text(u"box");
  T->Calc(F.Flow);
  EXPECT_EQ(LineTexts(*T), (TTexts{u"ab  c", u"", u"long line here"}));
  ASSERT_EQ(T->SelfRects.size(), 3u);
  EXPECT_EQ(T->SelfRects[1].Width(), 1);  // an empty line is a placeholder
  EXPECT_EQ(T->SelfRects[2].Width(), 140);
  EXPECT_EQ(F.Flow->GetLine(1)->Height, 27);
  // The final line feed ends the last line; the record it opened is dropped.
  EXPECT_EQ(T->EndLine, 2);
  EXPECT_EQ(F.Flow->Line, 3);
}

TEST(TextBreak, PreLineKeepsBreaksAndWrapsBetweenThem) {
  TFlowFixture F(Box(u"white-space:pre-line", u"ab cd ef\ngh"), 50);
  TTextElement* T = F.Text(u"box");
  T->Calc(F.Flow);
  EXPECT_EQ(LineTexts(*T), (TTexts{u"ab cd", u"ef", u"gh"}));
}

TEST(TextBreak, LineFeedRunsInPreLineEndTheLineWithTheRunHeight) {
  // A run made of a single line break, as generated for a line break element:
  // it ends the current line, and a second one leaves an empty line.
  TFlowFixture F(Box(u"white-space:pre-line", u"ab"), 500);
  TTextElement* T = F.Text(u"box");
  T->Calc(F.Flow);
  for (int i = 0; i < 2; ++i) {
    T->SetContent(u"\n");
    const int32_t Line = F.Flow->Line;
    T->Calc(F.Flow);
    EXPECT_EQ(F.Flow->Line, Line + 1);
    EXPECT_EQ(T->Lines.size(), 1u);
    EXPECT_EQ(F.Flow->GetLine(Line)->Height, 27);
  }
  EXPECT_EQ(F.Flow->Y, 54);
}

TEST(TextBreak, LineHeightsFromTheStyle) {
  struct TCase {
    const char16_t* Css;
    float LineHeight;
  };
  // A 15 px font has a 20 px line height.
  const TCase Cases[] = {
      {u"", 20.0f},
      {u"line-height:1.25", 26.25f},  // 1.25 x (20 + 1)
      {u"line-height:4", 4.0f},       // 4 or more without a unit is pixels
      {u"line-height:30px", 30.0f},
  };
  for (const TCase& C : Cases) {
    TFlowFixture F(u"<div id=box style='font-size:15px;" + std::u16string(C.Css) + u"'>ab</div>",
                   100);
    TTextElement* T = F.Text(u"box");
    T->Calc(F.Flow);
    EXPECT_FLOAT_EQ(T->LineHeight, C.LineHeight);
    EXPECT_EQ(T->CalcHeight, static_cast<int32_t>(std::nearbyint(C.LineHeight)));
    EXPECT_EQ(T->SelfRects[0].Height(), static_cast<int32_t>(std::ceil(C.LineHeight)));
  }
}

TEST(TextBreak, RightToLeftPenMovesLeftAndWrapsByItsDistance) {
  TFlowFixture F(Box(u"direction:rtl", u"hello world foo"), 100);
  TTextElement* T = F.Text(u"box");
  T->Calc(F.Flow);
  EXPECT_EQ(LineTexts(*T), (TTexts{u"hello", u"world foo"}));
  EXPECT_EQ(F.Flow->X, -90);
  F.Flow->NextLine(true, true, F.Box);
  EXPECT_EQ(F.Flow->GetLine(1)->Width, 90);
}

TEST(TextBreak, RelayoutAtAnotherWidthGivesTheSameAsAFreshRun) {
  TFlowFixture F(Box(u"", u"one two three four five six"), 60);
  TTextElement* T = F.Text(u"box");
  T->Calc(F.Flow);
  const TTexts Narrow = LineTexts(*T);
  F.Flow->R.Right = 1000;
  F.Flow->Reset(true);
  T->Calc(F.Flow);
  EXPECT_EQ(LineTexts(*T), TTexts{u"one two three four five six"});
  F.Flow->R.Right = 60;
  F.Flow->Reset(true);
  T->Calc(F.Flow);
  EXPECT_EQ(LineTexts(*T), Narrow);
  EXPECT_EQ(Narrow, (TTexts{u"one", u"two", u"three", u"four", u"five", u"six"}));
}

TEST(TextPrepare, ARestyledModePreparesTheTextAgain) {
  TFlowFixture F(Box(u"", u"x"), 1000);
  TTextElement* T = F.Text(u"box");
  T->SetContent(u"a  b");
  T->Calc(F.Flow);
  EXPECT_EQ(T->PreparedText(), u"a b");
  EXPECT_EQ(T->SavedWidth, 30);
  T->XStyle()->WhiteSpace = wsPre;
  F.Flow->Reset(true);
  T->Calc(F.Flow);
  EXPECT_EQ(T->PreparedText(), u"a  b");
  EXPECT_EQ(T->SelfRects[0].Width(), 40);
}

TEST(TextBreak, LongParagraphsAndLongWordsBreakLineByLine) {
  std::u16string Words, Word;
  for (int i = 0; i < 60; ++i) Words += i ? u" abcd" : u"abcd";
  for (int i = 0; i < 300; ++i) Word += u'x';
  {
    TFlowFixture F(Box(u"", Words), 100);
    TTextElement* T = F.Text(u"box");
    T->Calc(F.Flow);
    ASSERT_EQ(T->Lines.size(), 30u);
    for (const std::u16string& L : LineTexts(*T)) EXPECT_EQ(L, u"abcd abcd");
  }
  {
    TFlowFixture F(Box(u"", Word), 95);
    TTextElement* T = F.Text(u"box");
    T->Calc(F.Flow);
    const TTexts Lines = LineTexts(*T);
    ASSERT_EQ(Lines.size(), 34u);  // 33 lines of 9, then 3
    for (size_t i = 0; i + 1 < Lines.size(); ++i) EXPECT_EQ(Lines[i].size(), 9u);
    EXPECT_EQ(Lines.back(), u"xxx");
  }
}

}  // namespace
