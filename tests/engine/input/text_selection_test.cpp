// Text selection by pressing and dragging, the selected ranges of the runs and
// the selected text with its line breaks.
#include <gtest/gtest.h>

#include "engine/input/text_find.h"
#include "tests/engine/input/pointer_test_helpers.h"

namespace {

// Two 27 px lines: "First one" (90 px) over "Second two" (100 px).
const char16_t* const TwoParagraphs = u"<p>First one</p><p>Second two</p>";

TEST(TextSelection, DraggingAcrossParagraphsSelectsTheSameTextInEitherDirection) {
  struct TCase {
    const char* Name;
    int32_t X1, Y1, X2, Y2;
    bool Inverted;
  };
  // From the left half of "F" to the right half of the final "o", and back.
  const TCase Cases[] = {{"down", 1, 5, 96, 32, false}, {"up", 96, 32, 1, 5, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPointerDoc t(TwoParagraphs);
    t.Drag(C.X1, C.Y1, C.X2, C.Y2);
    EXPECT_EQ(t.Doc.Selection.Inverted(), C.Inverted);
    EXPECT_EQ(Utf8(t.Doc.GetSelectedText()), "First one\r\nSecond two");
    const std::vector<TTextElement*> runs = t.Runs();
    ASSERT_EQ(runs.size(), 2u);
    for (TTextElement* T : runs) {
      EXPECT_TRUE(T->InSelection);
      EXPECT_EQ(T->SelStart, 1);
      EXPECT_EQ(T->SelEnd, static_cast<int32_t>(T->PreparedText().size()));
    }
  }
}

TEST(TextSelection, PartOfOneRunForwardsAndBackwards) {
  // "Second two": the caret nearest to x = 21 is before "c" (3), to x = 58
  // before " " (7).
  for (bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "backwards" : "forwards");
    TPointerDoc t(TwoParagraphs);
    if (backwards)
      t.Drag(58, 32, 21, 32);
    else
      t.Drag(21, 32, 58, 32);
    EXPECT_EQ(Utf8(t.Doc.GetSelectedText()), "cond");
    TTextElement* second = t.Runs()[1];
    EXPECT_EQ(second->SelStart, 3);
    EXPECT_EQ(second->SelEnd, 6);
    EXPECT_FALSE(t.Runs()[0]->InSelection);
  }
}

TEST(TextSelection, DraggingPastTheEndOfALineSelectsToItsEnd) {
  struct TCase {
    const char16_t* Html;
    int32_t X1, Y1, X2, Y2;
    const char* Text;
  };
  const TCase Cases[] = {
      {TwoParagraphs, 1, 5, 300, 32, "First one\r\nSecond two"},
      {TwoParagraphs, 300, 32, 21, 5, "rst one\r\nSecond two"},
      // Only the run that ends the line takes the pointer beyond it.
      {u"<p>text <a href=x>link</a></p><p>more</p>", 1, 5, 300, 5, "text link"},
      {u"<p>text <a href=x>link</a></p><p>more</p>", 300, 32, 300, 5, "more"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Utf8(C.Html) + " to " + std::to_string(C.X2));
    TPointerDoc t(C.Html);
    t.Drag(C.X1, C.Y1, C.X2, C.Y2);
    EXPECT_EQ(Utf8(t.Doc.GetSelectedText()), C.Text);
  }
}

TEST(TextSelection, PressStartsAfreshAndNeedsTheButtonAndTheSwitch) {
  TPointerDoc t(TwoParagraphs);
  t.Drag(1, 5, 96, 32);
  ASSERT_FALSE(t.Doc.Selection.Empty());
  // A press (a click) clears the selection; a move without the button selects nothing.
  t.Press(1, 5);
  t.Move(96, 32, 0);
  t.Release(96, 32);
  EXPECT_TRUE(t.Doc.Selection.Empty());
  EXPECT_EQ(t.Doc.GetSelectedText(), u"");
  // A press below the text starts nothing.
  t.Drag(5, 200, 96, 32);
  EXPECT_TRUE(t.Doc.Selection.Empty());

  t.Doc.EnableSelection = false;
  t.Drag(1, 5, 96, 32);
  EXPECT_TRUE(t.Doc.Selection.Empty());
}

// The whole text of each page, from the first run's first character to the
// last run's end.
TEST(TextSelection, SelectedTextKeepsBlocksAndCellsApart) {
  struct TCase {
    const char16_t* Html;
    const char* Text;
  };
  const TCase Cases[] = {
      // A "br" between the paragraphs adds no second break; one after the
      // selection adds nothing.
      {u"<p>aa</p><br><p>bb</p><br>", "aa\r\nbb"},
      {u"<p>aa<br>bb</p>", "aa\r\nbb"},
      {u"<p>see <a href=x>the link</a> here</p>", "see the link here"},
      {u"<div>outer <p>inner</p> tail</div>", "outer\r\ninner\r\ntail"},
      {u"<table><tr><td>a1</td><td>b1</td></tr><tr><td>a2</td><td>b2</td></tr></table>",
       "a1\tb1\r\na2\tb2"},
      {u"<p>hidden <span style='display:none'>not this</span>shown</p>", "hidden shown"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Utf8(C.Html));
    TPointerDoc t(C.Html);
    ASSERT_TRUE(SelectAllText(t.Doc));
    EXPECT_EQ(Utf8(t.Doc.GetSelectedText()), C.Text);
  }
}

TEST(TextSelection, InSelectionAndInvertedCompareDocumentOrder) {
  TPointerDoc t(u"<p>aa</p><p>bb</p><p>cc</p>");
  const std::vector<TTextElement*> r = t.Runs();
  ASSERT_EQ(r.size(), 3u);
  TDocSelection& S = t.Doc.Selection;
  EXPECT_FALSE(S.InSelection(r[0]));  // empty
  S.StartElement = r[2];
  S.StartPos = 2;
  EXPECT_TRUE(S.Empty());
  S.EndElement = r[1];
  S.EndPos = 1;
  EXPECT_TRUE(S.Inverted());
  EXPECT_FALSE(S.InSelection(r[0]));
  EXPECT_TRUE(S.InSelection(r[1]));
  EXPECT_TRUE(S.InSelection(r[2]));
  EXPECT_EQ(Utf8(t.Doc.GetSelectedText()), "bb\r\nc");
  // Within one run the positions decide.
  S.EndElement = r[2];
  S.EndPos = 1;
  EXPECT_TRUE(S.Inverted());
  EXPECT_EQ(Utf8(t.Doc.GetSelectedText()), "c");
}

TEST(TextSelection, PaintingMarksTheSelectedRunsAndOnlyThem) {
  TPointerDoc t(u"<p>aa</p><p>bb</p><p>cc</p>");
  const std::vector<TTextElement*> r = t.Runs();
  t.Doc.Selection = TDocSelection{r[0], r[1], 2, 2};
  t.Doc.Draw(&t.Canvas, t.Doc.DrawRect);
  EXPECT_TRUE(r[0]->InSelection && r[1]->InSelection);
  EXPECT_FALSE(r[2]->InSelection);
  EXPECT_EQ(r[0]->SelStart, 2);
  EXPECT_EQ(r[1]->SelEnd, 1);
  // A cleared selection leaves no highlight behind at the next paint.
  t.Doc.Selection.Clear();
  t.Doc.Draw(&t.Canvas, t.Doc.DrawRect);
  EXPECT_FALSE(r[0]->InSelection || r[1]->InSelection);
}

TEST(TextFind, WalksTheMatchesAndWrapsRound) {
  TPointerDoc t(u"<p>one cat</p><p>two <b>cat</b>s</p><p>Cat three</p>");
  struct TStep {
    bool Forward, CaseSensitive;
    const char* Text;
    int32_t Run;  // run index of the match
  };
  // Runs: "one cat" 0, "two " 1, "cat" 2, "s" 3, "Cat three" 4.
  // Each step searches on from the previous match; the case-sensitive steps
  // skip "Cat" and come round from the match in run 2.
  const TStep Steps[] = {
      {true, false, "cat", 0}, {true, false, "cat", 2},  {true, false, "Cat", 4},
      {true, false, "cat", 0}, {false, false, "Cat", 4}, {false, false, "cat", 2},
      {true, true, "cat", 0},  {true, true, "cat", 2},
  };
  const std::vector<TTextElement*> r = t.Runs();
  ASSERT_EQ(r.size(), 5u);
  int step = 0;
  for (const TStep& S : Steps) {
    SCOPED_TRACE(step++);
    ASSERT_TRUE(FindText(t.Doc, u"cat", S.Forward, S.CaseSensitive));
    EXPECT_EQ(Utf8(t.Doc.GetSelectedText()), S.Text);
    EXPECT_EQ(t.Doc.Selection.StartElement, r[S.Run]);
  }
}

TEST(TextFind, CrossesInlineElementsButNotBlocks) {
  TPointerDoc t(u"<p>one cat</p><p>two <b>cat</b>s</p>");
  ASSERT_TRUE(FindText(t.Doc, u"two cats", true, true));
  EXPECT_EQ(Utf8(t.Doc.GetSelectedText()), "two cats");
  const TDocSelection before = t.Doc.Selection;
  EXPECT_FALSE(FindText(t.Doc, u"cat two", true, false));
  EXPECT_FALSE(FindText(t.Doc, u"dog", true, false));
  EXPECT_FALSE(FindText(t.Doc, u"", true, false));
  EXPECT_EQ(t.Doc.Selection.StartElement, before.StartElement);
  EXPECT_EQ(t.Doc.Selection.EndPos, before.EndPos);
}

}  // namespace
