// Computed styles on the elements of a parsed document: relative units through
// the tree, percentage bases, zoom and opacity down the tree, and restyling.
#include <gtest/gtest.h>

#include "engine/dom/document.h"
#include "tests/engine/style_test_helpers.h"

namespace {

// Returns the element's live style rather than a copy, so a test can keep the pointer, change the
// view or the zoom, and read new pixels through it. An unknown id gives null.
TElementStyle* StyleOf(THtDocument& Doc, const char16_t* Id) {
  TElement* E = Doc.GetElementbyId(Id);
  return E ? E->fStyle : nullptr;
}

TEST(StyleDocument, EmFollowsTheParentFontAndCountsZoomOnce) {
  THtDocument Doc;
  // Sizes chain from parent to child: 20px, then 2em is 40, then 50% is 20. The margin on c stands
  // before its font-size, yet its 1em must be 20, c's own final size, and not the parent's 40.
  Doc.Parse(
      u"<div id=a style='font-size: 20px'><p id=b style='font-size: 2em'>"
      u"<span id=c style='margin-left: 1em; font-size: 50%'>x</span></p></div>"
      u"<div id=z style='zoom: 2; font-size: 16px'><p id=y style='font-size: 2em'>"
      u"<span id=x style='width: 1em'>x</span></p></div>");
  ASSERT_NE(StyleOf(Doc, u"c"), nullptr);
  EXPECT_EQ(StyleOf(Doc, u"b")->IntFontSize, 40);
  EXPECT_EQ(StyleOf(Doc, u"c")->IntFontSize, 20);  // 50% of the parent's 40
  EXPECT_EQ(StyleOf(Doc, u"c")->Margin[3].GetPixels(), 20);

  // Zoom enters once, at z: 16 x 2 = 32. Then y doubles that to 64, and the 1em width of x equals
  // the inherited 64 with no further factor.
  EXPECT_EQ(StyleOf(Doc, u"z")->IntFontSize, 32);
  EXPECT_EQ(StyleOf(Doc, u"y")->IntFontSize, 64);  // twice the zoomed parent, not 128
  EXPECT_EQ(StyleOf(Doc, u"x")->Width.GetPixels(), 64);
}

TEST(StyleDocument, RemAndViewportUnitsReadTheDocument) {
  THtDocument Doc;
  Doc.Parse(
      u"<style>body { font-size: 20px }</style>"
      u"<div id=a style='font-size: 30px'><p id=b style='font-size: 2rem; width: 10vw; "
      u"height: 50vh; margin-top: 1rem'>x</p></div>");
  TElementStyle* B = StyleOf(Doc, u"b");
  ASSERT_NE(B, nullptr);
  // The body rule lands on the document's own style, and rem reads from there: 2rem is 2 x 20 =
  // 40, while 2em would have been 60 from the 30px parent.
  EXPECT_EQ(Doc.fStyle->IntFontSize, 20);
  EXPECT_EQ(B->IntFontSize, 40);
  EXPECT_EQ(B->Margin[0].GetPixels(), 20);
  // The rectangle is offset so that its size, 800 by 600, differs from its right and bottom edges.
  // 10vw must be 80; taking the right edge as the width would give 81.
  Doc.DrawRect = TRect{10, 10, 810, 610};
  EXPECT_EQ(B->Width.GetPixels(), 80);
  EXPECT_EQ(B->Height.GetPixels(), 300);
  Doc.DrawRect = TRect{0, 0, 400, 100};
  EXPECT_EQ(B->Width.GetPixels(), 40);  // follows the view without a reset
}

TEST(StyleDocument, RootFontSizesStayPutAcrossRecomputations) {
  // Half of the initial 16 is 8. If a recomputation took its own last result as the base, the size
  // would shrink to 4 and then 2, and the paragraph's 2em would shrink with it.
  for (const char16_t* Css : {u"body { font-size: 50% }", u"body { font-size: 0.5em }"}) {
    THtDocument Doc;
    Doc.Parse(std::u16string(u"<style>") + Css + u"</style><p id=p style='font-size: 2em'>x</p>");
    EXPECT_EQ(Doc.fStyle->IntFontSize, 8);
    Doc.RecalcStyles();
    Doc.RecalcStyles();
    EXPECT_EQ(Doc.fStyle->IntFontSize, 8);
    EXPECT_EQ(StyleOf(Doc, u"p")->IntFontSize, 16);
  }
}

TEST(StyleDocument, PercentagesTakeTheContainersSizes) {
  THtDocument Doc;
  Doc.Parse(
      u"<div id=c><p id=p style='width: 50%; margin-top: 10%; padding: 10%; left: 10%'>x</p>"
      u"<p id=r style='position: relative'><span id=abs style='position: absolute; left: 50%; "
      u"display: block'>y</span></p></div>");
  TElement* C = Doc.GetElementbyId(u"c");
  TElementStyle* P = StyleOf(Doc, u"p");
  ASSERT_TRUE(C && P);
  // The three sizes are set by hand and all differ, so each result shows which one the percentage
  // was taken from: 10% gives 30, 10 or 32.
  C->InnerWidth = 300;
  C->InnerHeight = 100;
  C->CalcWidth = 320;
  EXPECT_EQ(P->Width.GetPixels(), 150);
  // Sides are indexed top, right, bottom, left. Side 0 is the top, so its 10% is of the height
  // 100.
  EXPECT_EQ(P->Margin[0].GetPixels(), 10);
  EXPECT_EQ(P->Padding[0].GetPixels(), 10);  // vertical sides: the container's height
  EXPECT_EQ(P->Padding[1].GetPixels(), 30);  // horizontal sides: its width
  EXPECT_EQ(P->Padding[3].GetPixels(), 30);
  EXPECT_EQ(P->Left.GetPixels(), 32);  // offsets: the container's full width

  TElement* R = Doc.GetElementbyId(u"r");
  // Only CalcWidth is set, because a left offset is measured against it. The nearest positioned
  // ancestor is r, not c, so the result is 50% of 90.
  R->CalcWidth = 90;
  EXPECT_EQ(StyleOf(Doc, u"abs")->Left.GetPixels(), 45);  // the positioned ancestor
}

TEST(StyleDocument, ColourInheritTakesTheParentElementsColour) {
  THtDocument Doc;
  // The blue before inherit matters: if the keyword were dropped as unreadable, blue would stand
  // and the check on p would fail.
  Doc.Parse(
      u"<div style='color: red'><p id=p style='color: blue; color: inherit'>x</p>"
      u"<p id=q style='color: Inherit'>y</p></div>");
  EXPECT_EQ(StyleOf(Doc, u"p")->fTextColor, 0xFFFF0000u);
  // Keywords ignore case.
  EXPECT_EQ(StyleOf(Doc, u"q")->fTextColor, 0xFFFF0000u);
}

TEST(StyleDocument, GeneratedContentGetsThePageNumber) {
  THtDocument Doc;
  Doc.Parse(u"<p id=p>x</p>");
  TElement* P = Doc.GetElementbyId(u"p");
  ASSERT_NE(P, nullptr);
  // Page counts from zero, so 2 prints as 3. It has to be set before the declaration is applied,
  // because the finished text is stored in the element's fContent. Both counters name page, hence
  // "3 of 3" and no total.
  Doc.Page = 2;
  ApplyCSS(*P->fStyle, "content: 'Page ' counter(page) ' of ' counter(page)");
  EXPECT_EQ(P->fContent, u"Page 3 of 3");
  // Applying none must clear the text stored by the declaration above, not leave it in place.
  ApplyCSS(*P->fStyle, "content: none");
  EXPECT_EQ(P->fContent, u"");
}

TEST(StyleDocument, ZoomAndOpacityReachDescendantsWithOwnStyles) {
  THtDocument Doc;
  Doc.Parse(
      u"<div id=d style='width: 10px'>t<p id=p style='width: 20px; font-size: 10px'>"
      u"<b id=b style='margin-top: 1em'>x</b></p></div>");
  TElementStyle* D = StyleOf(Doc, u"d");
  TElementStyle* B = StyleOf(Doc, u"b");
  ASSERT_TRUE(D && B);
  EXPECT_EQ(B->Margin[0].GetPixels(), 10);
  // SetZoom reaches the whole subtree without a restyle. Although b is two levels down, its Zoom
  // becomes 2 and not 4, and its 1em margin goes from 10 to 20 because its font is zoomed.
  D->SetZoom(2);
  EXPECT_EQ(D->Width.GetPixels(), 20);
  EXPECT_EQ(StyleOf(Doc, u"p")->Width.GetPixels(), 40);
  EXPECT_FLOAT_EQ(B->Zoom, 2);
  EXPECT_EQ(B->Margin[0].GetPixels(), 20);

  // The value is handed down as it is, not multiplied at each level: b gets 0.5, not 0.25.
  D->SetOpacity(0.5f);
  EXPECT_FLOAT_EQ(StyleOf(Doc, u"p")->fOpacity, 0.5f);
  EXPECT_FLOAT_EQ(B->fOpacity, 0.5f);
}

TEST(StyleDocument, AlignmentWalksUpToAnExplicitValue) {
  THtDocument Doc;
  Doc.Parse(u"<div style='text-align: center'><p id=p>x</p></div>");
  TElementStyle* P = StyleOf(Doc, u"p");
  // Inheritance hands p the computed centre value, so thInherit is put back by hand; otherwise
  // GetAlign would have nothing to look up.
  P->HAlign = thInherit;
  EXPECT_EQ(P->GetAlign(), thCenter);
}

TEST(StyleDocument, SurfaceResolutionComesFromTheDocument) {
  THtDocument Doc;
  Doc.Parse(u"<p id=p style='width: 1in'>x</p>");
  TElementStyle* P = StyleOf(Doc, u"p");
  EXPECT_EQ(P->Surface, Doc.Surface.get());
  EXPECT_EQ(P->Width.GetPixels(), 96);
  Doc.Surface->DPI = 192;
  // A resolution change is followed by an explicit reset so that the inch is resolved again: 96
  // pixels before, 192 after. The viewport units tested above need no such call.
  P->ResetMeasures();
  EXPECT_EQ(P->Width.GetPixels(), 192);
}

TEST(StyleDocument, RestylingDropsWhatARuleNoLongerSets) {
  THtDocument Doc;
  Doc.Parse(
      u"<style>p:hover { text-shadow: red 1px 1px; margin-left: 5px; color: red }</style>"
      u"<p id=p>x</p>");
  TElement* P = Doc.GetElementbyId(u"p");
  ASSERT_NE(P, nullptr);
  // Setting the state only marks the style as out of date and reports that something changed. The
  // rule's values arrive with RecalcStyles.
  EXPECT_TRUE(P->SetPseudoClass(pcHover, true));
  EXPECT_FALSE(P->fStyleCalculated);
  Doc.RecalcStyles();
  ASSERT_NE(P->fStyle->TextShadow, nullptr);
  EXPECT_EQ(P->fStyle->Margin[3].GetPixels(), 5);
  EXPECT_EQ(P->fStyle->fTextColor, 0xFFFF0000u);

  // Leaving the hover state must undo three kinds of value: an allocated shadow, a measure and a
  // plain colour. A recomputation that only added declarations to the previous result would keep
  // all three.
  P->SetPseudoClass(pcHover, false);
  Doc.RecalcStyles();
  EXPECT_EQ(P->fStyle->TextShadow, nullptr);
  EXPECT_EQ(P->fStyle->Margin[3].GetPixels(), 0);
  EXPECT_NE(P->fStyle->fTextColor, 0xFFFF0000u);
}

TEST(StyleDocument, DefaultSheetValues) {
  THtDocument Doc;
  // There is no style element here, so the values come from the built-in sheet, and a change to
  // that sheet has to be matched below. The anchor needs its href, since without one it is not a
  // link and is not underlined.
  Doc.Parse(
      u"<h1 id=h>T</h1><ul id=u><li id=l>a</li></ul><table><tr><td id=td>c</td></tr></table>"
      u"<pre id=pre>p</pre><a id=a href=x>l</a><hr id=hr>");
  EXPECT_EQ(StyleOf(Doc, u"h")->IntFontSize, 32);
  EXPECT_EQ(StyleOf(Doc, u"h")->Margin[0].GetPixels(), 21);  // .67em of 32
  EXPECT_TRUE(StyleOf(Doc, u"h")->TextStyle.Contains(fsBold));
  EXPECT_EQ(StyleOf(Doc, u"u")->Margin[3].GetPixels(), 40);
  EXPECT_EQ(StyleOf(Doc, u"u")->ListStyleType, lstDisk);
  EXPECT_EQ(StyleOf(Doc, u"l")->fDisplay, dsListItem);
  EXPECT_EQ(StyleOf(Doc, u"td")->fDisplay, dsTableCell);
  EXPECT_EQ(StyleOf(Doc, u"pre")->FontName, u"Courier New");
  EXPECT_EQ(StyleOf(Doc, u"pre")->WhiteSpace, wsPre);
  EXPECT_EQ(StyleOf(Doc, u"a")->fTextColor, 0xFF0000FFu);
  EXPECT_TRUE(StyleOf(Doc, u"a")->TextStyle.Contains(fsUnderline));
  EXPECT_EQ(StyleOf(Doc, u"hr")->Border[0].Color, 0xFF000000u);
  EXPECT_EQ(StyleOf(Doc, u"hr")->Border[0].W(), 1);
}

}  // namespace
