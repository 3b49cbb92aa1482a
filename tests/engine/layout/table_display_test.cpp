// Table displays on elements of other kinds (a character is 8 px wide at the
// document's 16 px, a line 22 px high): restyles that change the display,
// and selectors that must match as if the anonymous boxes were not there.
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/anonymous_box.h"
#include "engine/dom/document.h"
#include "tests/engine/laid_out_document.h"

namespace {

TEST(TableDisplay, HoverTurningCellsIntoBlocksAndBackKeepsEveryChild) {
  // Hovering the container makes its cells blocks: they stay where layout
  // put them (in the anonymous row) and stack; unhovered they sit side by
  // side again.
  TLaidOut P(
      u"<style>.c { display: table-cell } #w:hover .c { display: block }</style>"
      u"<div id=w><div class=c id=a>aa</div><div class=c id=b>bb</div></div>");
  ASSERT_TRUE(IsAnonymousBox(P.Id(u"a").GetParentElement()));
  EXPECT_EQ(P.Box(u"b").Left, 16);
  for (bool Hover : {true, false, true, false}) {
    SCOPED_TRACE(Hover);
    P.Id(u"w").SetPseudoClass(pcHover, Hover);
    P.Doc.RecalcStyles();
    P.Layout(400);
    EXPECT_EQ(P.Id(u"a").fStyle->fDisplay, Hover ? dsBlock : dsTableCell);
    EXPECT_EQ(P.Box(u"b").Left, Hover ? 0 : 16);
    EXPECT_EQ(P.Id(u"b").GetRealTop() + P.Id(u"b").BorderRect.Top, Hover ? 22 : 0);
    EXPECT_EQ(P.Id(u"a").Content() + P.Id(u"a").E(0)->Content(), u"aa");
  }
}

TEST(TableDisplay, ATableThatStopsBeingOneLaysOutAsABlock) {
  TLaidOut P(
      u"<style>#t { display: table } #t:hover { display: block }</style>"
      u"<div id=t><div style='display: table-cell'>x</div></div>");
  EXPECT_EQ(P.Id(u"t").BorderRect.Width(), 8);  // shrinks to its grid
  P.Id(u"t").SetPseudoClass(pcHover, true);
  P.Doc.RecalcStyles();
  P.Layout(400);
  EXPECT_EQ(P.Id(u"t").BorderRect.Width(), 400);
}

TEST(TableDisplay, SelectorsLookThroughAnonymousBoxes) {
  // The cells are wrapped in an anonymous table and row: a child combinator,
  // sibling combinators and :first-child still see the document's tree, and
  // no rule reaches the anonymous boxes themselves.
  TLaidOut P(
      u"<style>.c { display: table-cell } #w > .c { width: 30px } #p + .c + .c { width: 40px }"
      u" #p ~ .c { padding-left: 1px } .c:first-child { padding-right: 2px }"
      u" * { border-spacing: 0 } div { margin-top: 3px }</style>"
      u"<div id=w><p id=p>p</p><div class=c id=a>a</div><div class=c id=b>b</div></div>");
  ASSERT_TRUE(IsAnonymousBox(P.Id(u"a").GetParentElement()));
  P.Doc.RecalcStyles();  // the moved cells are matched again in their new place
  P.Layout(400);
  const TElementStyle& A = *P.Id(u"a").fStyle;
  const TElementStyle& B = *P.Id(u"b").fStyle;
  EXPECT_EQ(const_cast<TMeasure&>(A.Width).GetPixels(), 30);
  EXPECT_EQ(const_cast<TMeasure&>(B.Width).GetPixels(), 40);
  EXPECT_EQ(const_cast<TMeasure&>(B.Padding[3]).GetPixels(), 1);
  EXPECT_EQ(const_cast<TMeasure&>(A.Padding[1]).GetPixels(), 0);  // p comes first
  TElement* Row = P.Id(u"a").GetParentElement();
  EXPECT_EQ(Row->fStyle->Margin[0].GetPixels(), 0);
}

}  // namespace
