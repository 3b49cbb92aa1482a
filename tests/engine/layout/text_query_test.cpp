// Position queries of laid-out text runs (which line and character lies under
// a point, where a character is), the run rectangles in document coordinates
// and their errors, on documents laid out whole. Characters are 10 px wide
// and lines 27 px high (20 px font, headless platform).
#include <gtest/gtest.h>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"

namespace {

struct TLaidOut {
  THtDocument Doc;
  TElement* Box = nullptr;
  TTextElement* T = nullptr;
  int32_t X0 = 0, Y0 = 0;  // document position of the box's content

  TLaidOut(const std::u16string& Html, int32_t Width) {
    Doc.Parse(Html);
    Doc.CalcSize(Width);
    Box = Doc.GetElementbyId(u"box");
    if (!Box) return;
    T = dynamic_cast<TTextElement*>(Box->E(0));
    X0 = Box->GetRealLeft() + Box->InnerRect.Left;
    Y0 = Box->GetRealTop() + Box->InnerRect.Top;
  }
};

const char16_t* const TwoLines =
    u"<div id=box style='font-size:20px; width:100px; margin-left:7px'>hello world foo</div>";

// Rects answers in the container's coordinates, as for every element;
// DocumentRect is the same box in document coordinates.
TEST(TextQuery, RectsAreInContainerAndDocumentRectInDocumentCoordinates) {
  TLaidOut L(TwoLines, 300);
  ASSERT_NE(L.T, nullptr);
  ASSERT_EQ(L.T->Lines.size(), 2u);
  EXPECT_EQ(L.X0, L.Doc.InnerRect.Left + 7);
  const TRect R0 = L.T->DocumentRect(0), R1 = L.T->DocumentRect(1);
  EXPECT_EQ(R0, (TRect{L.X0, L.Y0, L.X0 + 50, L.Y0 + 27}));
  EXPECT_EQ(R1, (TRect{L.X0, L.Y0 + 27, L.X0 + 90, L.Y0 + 54}));
  EXPECT_EQ(L.T->Rects(1), ROffset(R1, -L.T->GetRealLeft(), -L.T->GetRealTop()));
  EXPECT_NE(L.T->GetRealLeft(), 0);  // the two spaces differ in this fixture
}

TEST(TextQuery, RectsFollowTheLineAlignment) {
  TLaidOut L(
      u"<div id=box style='font-size:20px; width:100px; text-align:right'>hello world foo</div>",
      300);
  ASSERT_NE(L.T, nullptr);
  EXPECT_EQ(L.T->DocumentRect(0).Left, L.X0 + 50);
  EXPECT_EQ(L.T->DocumentRect(1).Left, L.X0 + 10);
}

TEST(TextQuery, BadLineIndexesRaise) {
  TLaidOut L(TwoLines, 300);
  ASSERT_NE(L.T, nullptr);
  try {
    L.T->DocumentRect(2);
    ADD_FAILURE();
  } catch (const EFlowError& e) {
    EXPECT_STREQ(e.what(), "Line index (2) out of lines range");
  }
  try {
    L.T->NearestSpace(0, -1);
    ADD_FAILURE();
  } catch (const EFlowError& e) {
    EXPECT_STREQ(e.what(), "Line number out of range");
  }
}

TEST(TextQuery, LinesAndCharactersUnderAPoint) {
  TLaidOut L(TwoLines, 300);
  ASSERT_NE(L.T, nullptr);
  TTextElement& T = *L.T;
  // Line 0 holds "hello" (1..5), line 1 "world foo" (7..15).
  EXPECT_EQ(T.LineAt(L.X0 + 5, L.Y0 + 5), 0);
  EXPECT_EQ(T.LineAt(L.X0 + 5, L.Y0 + 30), 1);
  EXPECT_EQ(T.LineAt(L.X0 + 60, L.Y0 + 5), -1);  // beside the first line's piece
  EXPECT_EQ(T.LineAt(L.X0 - 1, L.Y0 + 5), -1);

  EXPECT_EQ(T.CharAtPoint(L.X0 + 1, L.Y0 + 5), 1);
  EXPECT_EQ(T.CharAtPoint(L.X0 + 25, L.Y0 + 5), 3);
  EXPECT_EQ(T.CharAtPoint(L.X0 + 15, L.Y0 + 30), 8);  // the "o" of world
  EXPECT_EQ(T.CharAtPoint(L.X0 + 95, L.Y0 + 30), 0);

  struct TCase {
    int32_t X;
    int32_t Line;
    int32_t Index;
  };
  const TCase Near[] = {
      {-5, 0, 1}, {0, 0, 1},  {200, 0, 5},  // before and after the piece
      {3, 0, 1},  {7, 0, 2},  {5, 0, 2},    // a tie goes to the later character
      {24, 0, 3}, {27, 0, 4}, {14, 1, 8},
  };
  for (const TCase& C : Near)
    EXPECT_EQ(T.NearestSpace(L.X0 + C.X, C.Line), C.Index) << C.X << " " << C.Line;
}

TEST(TextQuery, CharacterPositionsAndLineLookups) {
  TLaidOut L(TwoLines, 300);
  ASSERT_NE(L.T, nullptr);
  TTextElement& T = *L.T;
  EXPECT_EQ(T.CharPoint(1), (TPoint{L.X0, L.Y0}));
  EXPECT_EQ(T.CharPoint(4), (TPoint{L.X0 + 30, L.Y0}));
  EXPECT_EQ(T.CharPoint(9), (TPoint{L.X0 + 20, L.Y0 + 27}));
  EXPECT_EQ(T.CharPoint(16), (TPoint{L.X0 + 90, L.Y0 + 27}));  // just past the end
  EXPECT_EQ(T.CharPoint(0), (TPoint{-1, -1}));
  EXPECT_EQ(T.CharPoint(17), (TPoint{-1, -1}));

  EXPECT_EQ(T.CharLine(0), -1);
  EXPECT_EQ(T.CharLine(5), 0);
  EXPECT_EQ(T.CharLine(6), 0);
  EXPECT_EQ(T.CharLine(7), 1);
  EXPECT_EQ(T.FirstChar(), 1);
  EXPECT_EQ(T.LastChar(), 15);
}

TEST(TextQuery, LineStartsEndsAndTheNextRun) {
  TLaidOut L(
      u"<div id=box style='font-size:20px; width:100px'>aa <b id=b>bb</b> cc<br>dd</div>"
      u"<p id=p>ee</p>",
      300);
  ASSERT_NE(L.T, nullptr);
  TTextElement* A = L.T;
  auto* B = dynamic_cast<TTextElement*>(L.Doc.GetElementbyId(u"b")->E(0));
  ASSERT_NE(B, nullptr);
  EXPECT_TRUE(A->IsLineStart());
  EXPECT_FALSE(A->IsLineEnd());
  EXPECT_EQ(A->NextTextElement(), B);
  auto* C = B->NextTextElement();
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->PreparedText(), u" cc");
  EXPECT_TRUE(C->IsLineEnd());  // a line break element follows
  auto* D = C->NextTextElement();
  ASSERT_NE(D, nullptr);
  EXPECT_TRUE(D->IsLineStart());
  EXPECT_TRUE(D->IsLineEnd());  // the last run of its container
}

}  // namespace

// New content waits for the next layout: until then the lines, queries and
// painting keep reading the text they were laid out from.
TEST(TextQuery, NewContentShowsAfterTheNextLayout) {
  TLaidOut L(TwoLines, 300);
  ASSERT_NE(L.T, nullptr);
  ASSERT_EQ(L.T->Lines.size(), 2u);
  const TPoint Before = L.T->CharPoint(15);
  L.T->SetContent(u"x");
  EXPECT_EQ(L.T->PreparedText(), u"hello world foo");
  EXPECT_EQ(L.T->CharPoint(15), Before);
  L.Doc.CalcSize(300);
  EXPECT_EQ(L.T->PreparedText(), u"x");
  EXPECT_EQ(L.T->Lines.size(), 1u);
  // Collapsed blanks give a text of the run's own; content as it stands is
  // shared again after the next change.
  L.T->SetContent(u"a \n b");
  L.Doc.CalcSize(300);
  EXPECT_EQ(L.T->PreparedText(), u"a b");
  L.T->SetContent(u"ab");
  EXPECT_EQ(L.T->PreparedText(), u"a b");
  L.Doc.CalcSize(300);
  EXPECT_EQ(L.T->PreparedText(), u"ab");
}
