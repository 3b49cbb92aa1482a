// Computed styles shared between siblings: equal siblings hold one style
// object, and every write after the cascade (pseudo-classes, dragging, layout,
// collapsed table lines, opacity pushed down) lands in a private copy, so a
// change of one element never shows in another.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "css/ht_style_sheet.h"
#include "engine/cascade/sibling_styles.h"
#include "engine/dom/break_element.h"
#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "tests/engine/laid_out_document.h"
#include "utils/str_utils.h"

namespace {

constexpr uint32_t Red = 0xFFFF0000;

void Restyle(TLaidOut& t) {
  t.Doc.CalcStyle(t.Doc.Styles.get());
  t.Layout(400);
}

// The distinct style objects of the elements with tag Tag below E.
void StylesOf(TElement* E, const std::u16string& Tag, std::set<TElementStyle*>& Out) {
  if (E->fTag == Tag) Out.insert(E->fStyle);
  for (int32_t i = 0; i < E->GetCount(); ++i) StylesOf(E->E(i), Tag, Out);
}

TEST(StyleSharing, EqualSiblingsHoldOneStyleAndUnequalOnesDoNot) {
  TLaidOut t(
      u"<style>.x { color: red }</style><div id=\"d\">"
      u"<span id=\"a\">1</span><span id=\"b\">2</span><span id=\"c\" class=\"x\">3</span>"
      u"<span id=\"e\" style=\"color: blue\">4</span><span id=\"f\">5</span></div>"
      u"<div style=\"padding-left: 3px\"><span id=\"g\">6</span></div>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b"), &f = t.Id(u"f");
  EXPECT_EQ(a.fStyle, b.fStyle);
  EXPECT_EQ(a.fStyle, f.fStyle) << "found past the unequal siblings between them";
  EXPECT_EQ(a.fStyle->Holders, 3);
  EXPECT_NE(t.Id(u"c").fStyle, a.fStyle);
  EXPECT_EQ(t.Id(u"c").fStyle->fTextColor, Red);
  EXPECT_NE(t.Id(u"e").fStyle, a.fStyle);
  EXPECT_NE(t.Id(u"g").fStyle, a.fStyle) << "a parent of another style: another style";
  // A run shows its own element's style, shared or not.
  ASSERT_EQ(b.GetCount(), 1);
  EXPECT_EQ(b.E(0)->fStyle, b.fStyle);
}

TEST(StyleSharing, BreaksShareTheirStyleAndHoldNoLineBreakRun) {
  std::u16string Html = u"<p id=\"p\">";
  for (int i = 0; i < 50; ++i) Html += u"x<br>";
  TLaidOut t(Html + u"</p>");
  std::set<TElementStyle*> Styles;
  StylesOf(&t.Doc, u"br", Styles);
  EXPECT_EQ(Styles.size(), 1u);
  TElement& p = t.Id(u"p");
  for (int32_t i = 0; i < p.GetCount(); ++i)
    if (p.E(i)->fTag == u"br") {
      // The plain break is laid out through a lent run (layout/break_layout.h).
      EXPECT_EQ(p.E(i)->Rare().Before, nullptr);
      EXPECT_NE(PlainBreakOf(p.E(i)), nullptr);
    }
  const int32_t Line = p.E(0)->Rects(0).Height();
  ASSERT_GT(Line, 0);
  EXPECT_GE(t.Box(u"p").Height(), 50 * Line) << "every break still ends its line";
  EXPECT_LE(t.Box(u"p").Height(), 51 * Line);
}

TEST(StyleSharing, HoverOnOneLeavesTheOtherAlone) {
  // Siblings, and cousins under parents that share their style.
  for (const char16_t* Body : {u"<p id=\"a\">x</p><p id=\"b\">y</p>",
                               u"<div><p id=\"a\">x</p></div><div><p id=\"b\">y</p></div>"}) {
    SCOPED_TRACE(testing::Message() << (Body[1] == u'p' ? "siblings" : "cousins"));
    TLaidOut t(u"<style>p:hover { color: red; margin-left: 30px }</style>" + std::u16string(Body));
    TElement &a = t.Id(u"a"), &b = t.Id(u"b");
    ASSERT_EQ(a.fStyle, b.fStyle);
    const uint32_t Black = a.fStyle->fTextColor;
    const int32_t Left = t.Box(u"a").Left;
    ASSERT_TRUE(b.SetPseudoClass(pcHover, true));
    EXPECT_NE(a.fStyle, b.fStyle) << "the writer took a copy";
    EXPECT_FALSE(a.fStyle->CurrentPC.Contains(pcHover));
    EXPECT_TRUE(a.fStyleCalculated);
    EXPECT_EQ(a.fStyle->Element(), &a) << "the style reads the tree through its holder";
    Restyle(t);
    EXPECT_EQ(b.fStyle->fTextColor, Red);
    EXPECT_EQ(b.E(0)->fStyle, b.fStyle) << "the run follows its element's copy";
    EXPECT_EQ(t.Box(u"b").Left, Left + 30);
    EXPECT_EQ(a.fStyle->fTextColor, Black);
    EXPECT_EQ(a.E(0)->fStyle, a.fStyle);
    EXPECT_EQ(t.Box(u"a").Left, Left);
    // Hover gone: equal again, shared again.
    b.SetPseudoClass(pcHover, false);
    Restyle(t);
    EXPECT_EQ(a.fStyle, b.fStyle);
    EXPECT_EQ(b.E(0)->fStyle, a.fStyle);
    EXPECT_EQ(t.Box(u"b").Left, Left);
  }
}

TEST(StyleSharing, DraggingOneLeavesTheOtherInPlace) {
  TLaidOut t(u"<p id=\"a\">x</p><p id=\"b\">y</p>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b");
  ASSERT_EQ(a.fStyle, b.fStyle);
  a.BeginDrag(5, 5);
  Restyle(t);
  EXPECT_NE(a.fStyle, b.fStyle);
  EXPECT_EQ(a.fStyle->fPosition, epRelative);
  EXPECT_EQ(b.fStyle->fPosition, epStatic);
  EXPECT_EQ(b.fStyle->ZIndex, 0);
  EXPECT_EQ(b.fStyle->Base()->ZIndex, 0);
  a.EndDrag(5, 5);
  Restyle(t);
  EXPECT_EQ(a.fStyle->fPosition, epStatic);
  EXPECT_EQ(b.fStyle->fPosition, epStatic);
}

TEST(StyleSharing, CentredSiblingsGetTheirOwnMargins) {
  // Layout writes the centring margins into the style, and a later layout
  // starts from them.
  TLaidOut t(
      u"<style>table { margin: 0 auto }</style>"
      u"<div id=\"w\"><table id=\"a\"><tr><td>x</td></tr></table>"
      u"<table id=\"b\"><tr><td>much wider content</td></tr></table></div>");
  t.Id(u"w").fStyleCalculated = false;
  t.Doc.CalcStyle(t.Doc.Styles.get());
  EXPECT_NE(t.Id(u"a").fStyle, t.Id(u"b").fStyle) << "layout writes into them: never shared";
  t.Layout(400);
  t.Layout(400);
  const TRect W = t.Box(u"w"), A = t.Box(u"a"), B = t.Box(u"b");
  EXPECT_NE(A.Width(), B.Width());
  EXPECT_NEAR(A.Left - W.Left, W.Right - A.Right, 1) << "each centred by its own width";
  EXPECT_NEAR(B.Left - W.Left, W.Right - B.Right, 1);
}

TEST(StyleSharing, CollapsedCellsKeepTheirOwnLines) {
  // Cells a and b are styled alike; the lines between columns differ, and
  // layout writes each cell's sides into its style.
  TLaidOut t(
      u"<style>table { border-collapse: collapse } td { border: 1px solid }"
      u" #c { border-left: 5px solid }</style>"
      u"<table><tr><td id=\"a\">x</td><td id=\"b\">y</td><td id=\"c\">z</td></tr></table>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b");
  // Restyled, the two equal cells share; layout parts them again.
  a.GetParentElement()->fStyleCalculated = false;
  t.Doc.CalcStyle(t.Doc.Styles.get());
  EXPECT_EQ(a.fStyle, b.fStyle);
  t.Layout(400);
  EXPECT_NE(a.fStyle, b.fStyle);
  EXPECT_EQ(a.fStyle->Border[1].Width.GetPixels(), 1);
  EXPECT_EQ(b.fStyle->Border[1].Width.GetPixels(), 5) << "the wider line beside c";
  EXPECT_EQ(b.fStyle->Border[3].Width.GetPixels(), 1);
}

// The styles of the cells in a 3 x 3 grid of a collapsed table whose cells
// are all styled alike, by row.
std::vector<std::vector<TElementStyle*>> GridStyles(TLaidOut& t) {
  std::vector<std::vector<TElementStyle*>> Out;
  for (const char16_t* Row : {u"r0", u"r1", u"r2"}) {
    TElement& R = t.Id(Row);
    Out.emplace_back();
    for (int32_t i = 0; i < R.GetCount(); ++i)
      if (R.E(i)->fTag == u"td") Out.back().push_back(R.E(i)->fStyle);
  }
  return Out;
}

TEST(StyleSharing, CollapsedCellsOnEqualLinesShareTheWrittenStyle) {
  // Every cell lies on lines like its neighbours': the cells of a row take
  // one written style, and so do the rows below the first.
  std::u16string Html =
      u"<style>table { border-collapse: collapse } td { border-bottom: 1px solid blue }"
      u" td:hover { border-bottom: 4px solid red; color: red }</style><table>";
  for (const char16_t* Row : {u"r0", u"r1", u"r2"})
    Html += u"<tr id=\"" + std::u16string(Row) + u"\"><td>a</td><td><i>b</i></td><td>c</td></tr>";
  TLaidOut t(Html + u"</table>");
  auto G = GridStyles(t);
  // The cells kept their style where most of them went: the children of
  // the cells alike in the rows below the first stay cousins too.
  EXPECT_EQ(t.Id(u"r1").E(1)->E(0)->fStyle, t.Id(u"r2").E(1)->E(0)->fStyle);
  ASSERT_EQ(G.size(), 3u);
  for (const auto& Row : G) {
    ASSERT_EQ(Row.size(), 3u);
    EXPECT_EQ(Row[0], Row[1]);
    EXPECT_EQ(Row[1], Row[2]);
  }
  EXPECT_NE(G[0][0], G[1][0]) << "the first row has no line above it";
  EXPECT_EQ(G[1][0], G[2][0]);
  TElementStyle* Inner = G[1][0];
  EXPECT_EQ(Inner->Holders, 6);
  EXPECT_TRUE(Inner->CousinShared) << "held under two rows";
  const uint32_t Blue = Inner->Border[2].Color;
  EXPECT_NE(Blue, Red);
  EXPECT_EQ(Inner->Border[0].Width.GetPixels(), 1) << "the line above: the bottom of row 0";
  EXPECT_EQ(Inner->Border[2].Width.GetPixels(), 1);
  EXPECT_EQ(Inner->Border[1].Style, lsNone);
  // Every style reads the tree through one of the cells holding it.
  for (const auto& Row : G)
    for (TElementStyle* S : Row) EXPECT_EQ(S->Element()->fStyle, S);
  // Another layout finds every line in place and copies nothing.
  t.Layout(400);
  EXPECT_EQ(GridStyles(t), G);

  // Hover on the middle cell: the line below its row widens (every stretch
  // of a line is as wide as the line), the hovered cell's stretch and the
  // one above the cell under it turn red; the cells beside keep blue.
  TElement& Mid = *t.Id(u"r1").E(1);
  ASSERT_EQ(Mid.fTag, u"td");
  ASSERT_TRUE(Mid.SetPseudoClass(pcHover, true));
  Restyle(t);
  G = GridStyles(t);
  EXPECT_EQ(Mid.fStyle->fTextColor, Red);
  EXPECT_EQ(Mid.fStyle->Border[2].Width.GetPixels(), 4);
  EXPECT_EQ(G[1][0], G[1][2]) << "its two neighbours are still alike";
  EXPECT_NE(G[1][0], Mid.fStyle);
  EXPECT_NE(G[1][0]->fTextColor, Red);
  EXPECT_EQ(G[1][0]->Border[2].Width.GetPixels(), 4);
  EXPECT_EQ(G[1][0]->Border[2].Color, Blue);
  EXPECT_EQ(Mid.fStyle->Border[2].Color, Red);
  EXPECT_EQ(G[2][1]->Border[0].Color, Red) << "the cell below draws the hovered side";
  EXPECT_EQ(G[2][0]->Border[0].Color, Blue);
  EXPECT_EQ(G[2][0]->Border[0].Width.GetPixels(), 4);
  EXPECT_NE(G[2][1], G[2][0]);
  EXPECT_EQ(G[0][0]->Border[2].Width.GetPixels(), 1) << "the line above is left alone";
  EXPECT_NE(G[2][0]->fTextColor, Red);
  // Hover gone: the grid is as it was.
  Mid.SetPseudoClass(pcHover, false);
  Restyle(t);
  G = GridStyles(t);
  EXPECT_EQ(G[1][1]->Border[2].Width.GetPixels(), 1);
  EXPECT_EQ(G[2][1]->Border[0].Width.GetPixels(), 1);
  EXPECT_EQ(G[2][1]->Border[0].Color, Blue);
  EXPECT_NE(G[1][1]->fTextColor, Red);
  EXPECT_EQ(G[1][0], G[1][1]) << "equal again, shared again";
  EXPECT_EQ(G[2][0], G[2][1]);
}

TEST(StyleSharing, OpacityPushedDownReachesTheChildrenOfEverySharer) {
  TLaidOut t(
      u"<div id=\"d\"><span id=\"a\"><b id=\"x\">1</b></span>"
      u"<span id=\"b\"><b id=\"y\">2</b></span></div>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b");
  ASSERT_EQ(a.fStyle, b.fStyle);
  // What an opacity animation of the div does with each new value.
  t.Id(u"d").WritableStyle()->SetOpacity(0.5f);
  EXPECT_EQ(t.Id(u"x").fStyle->Opacity(), 0.5f);
  EXPECT_EQ(t.Id(u"y").fStyle->Opacity(), 0.5f);
  // And one of the spans alone.
  a.WritableStyle()->SetOpacity(0.25f);
  EXPECT_EQ(t.Id(u"x").fStyle->Opacity(), 0.25f);
  EXPECT_EQ(b.fStyle->Opacity(), 0.5f);
  EXPECT_EQ(t.Id(u"y").fStyle->Opacity(), 0.5f);
}

TEST(StyleSharing, TheRemainingHoldersKeepReadingTheTree) {
  TLaidOut t(
      u"<div id=\"d\" style=\"font-size: 20px\">"
      u"<span id=\"a\">1</span><span id=\"b\">2</span><span id=\"c\">3</span></div>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b"), &c = t.Id(u"c");
  TElementStyle* S = a.fStyle;
  ASSERT_EQ(S, b.fStyle);
  ASSERT_EQ(S, c.fStyle);
  ASSERT_EQ(S->Element(), &a) << "the first holder";
  TElement& d = t.Id(u"d");
  for (int32_t i = 0; i < d.GetCount(); ++i)
    if (d.E(i) == &a) {
      d.GetElements()->Delete(i);
      break;
    }
  EXPECT_EQ(S->Holders, 2);
  ASSERT_TRUE(S->Element() == &b || S->Element() == &c);
  EXPECT_EQ(S->ParentStyle(), d.fStyle) << "read through the parent of a holder";
  d.fStyleCalculated = false;
  Restyle(t);
  EXPECT_EQ(b.fStyle, c.fStyle);
  EXPECT_EQ(b.fStyle->IntFontSize, 20);
}

TEST(StyleSharing, MovingAnElementLeavesTheStyleWithItsOldSiblings) {
  TLaidOut t(
      u"<div id=\"d\" style=\"color: red\"><i id=\"a\">1</i><i id=\"b\">2</i></div>"
      u"<div id=\"e\"></div>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b");
  ASSERT_EQ(a.fStyle, b.fStyle);
  TElement& d = t.Id(u"d");
  d.GetElements()->Extract(&a);
  a.SetParentElement(&t.Id(u"e"));
  EXPECT_NE(a.fStyle, b.fStyle);
  EXPECT_EQ(b.fStyle->Holders, 1);
  EXPECT_EQ(b.fStyle->Element(), &b);
  EXPECT_EQ(a.fStyle->Element(), &a);
  a.SetParentElement(&d);  // back, so the document frees it
  d.GetElements()->Add(&a);
}

// Cousins: children of parents that hold one style, in different containers.
TEST(StyleSharing, CousinsShareWhenTheirParentsHoldOneStyle) {
  TLaidOut t(
      u"<style>.c { width: 50% } .r { margin: 0 } .r:hover { font-size: 20px }</style>"
      u"<div><div class=\"r\" id=\"r1\"><b id=\"x1\">1</b>"
      u"<p class=\"c\" id=\"c1\">a</p></div></div>"
      u"<div><div class=\"r\" id=\"r2\"><b id=\"x2\">2</b>"
      u"<p class=\"c\" id=\"c2\">b</p></div><p class=\"c\" id=\"c3\">c</p></div>");
  TElement &x1 = t.Id(u"x1"), &x2 = t.Id(u"x2");
  EXPECT_EQ(x1.fStyle, x2.fStyle) << "second cousins, under parents that share";
  EXPECT_EQ(t.Id(u"r1").fStyle, t.Id(u"r2").fStyle);
  // A percentage reads its own container: equal values, different bases.
  EXPECT_NE(t.Id(u"c1").fStyle, t.Id(u"c2").fStyle);
  EXPECT_NE(t.Id(u"c2").fStyle, t.Id(u"c3").fStyle) << "another parent style";
  const int32_t Font = x1.fStyle->IntFontSize;
  ASSERT_NE(Font, 20);
  // Hover on one parent: its children take copies, the cousins keep theirs.
  ASSERT_TRUE(t.Id(u"r1").SetPseudoClass(pcHover, true));
  EXPECT_NE(x1.fStyle, x2.fStyle);
  EXPECT_EQ(x2.fStyle->ParentStyle(), t.Id(u"r2").fStyle);
  Restyle(t);
  EXPECT_EQ(x1.fStyle->IntFontSize, 20);
  EXPECT_EQ(x2.fStyle->IntFontSize, Font);
  EXPECT_EQ(t.Id(u"c2").fStyle->IntFontSize, Font);
  // Only the hovered part is restyled: the cousins are found beside it.
  t.Id(u"r1").SetPseudoClass(pcHover, false);
  Restyle(t);
  EXPECT_EQ(t.Id(u"r1").fStyle, t.Id(u"r2").fStyle);
  EXPECT_EQ(x1.fStyle, x2.fStyle) << "equal again, shared again";
  EXPECT_EQ(x1.fStyle->IntFontSize, Font);
}

TEST(StyleSharing, ACousinLeftHoldingTheStyleReadsItsOwnTree) {
  TLaidOut t(
      u"<div style=\"font-size: 20px\"><p id=\"p1\"><i id=\"a\">1</i></p>"
      u"<p id=\"p2\"><i id=\"b\">2</i></p></div>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b");
  TElementStyle* S = a.fStyle;
  ASSERT_EQ(S, b.fStyle);
  ASSERT_EQ(S->Element(), &a);
  t.Id(u"p1").GetElements()->Delete(0);
  EXPECT_EQ(S->Holders, 1);
  EXPECT_EQ(S->Element(), &b);
  EXPECT_EQ(S->ParentStyle(), t.Id(u"p2").fStyle);
  t.Id(u"p2").fStyleCalculated = false;
  Restyle(t);
  EXPECT_EQ(b.fStyle->IntFontSize, 20);
}

TEST(StyleSharing, EqualStyleAttributesShareOneParsedSheet) {
  TLaidOut t(
      u"<p id=\"a\" style=\"color: red\">x</p><div><p id=\"b\" style=\"color: red\">y</p></div>"
      u"<p id=\"c\" style=\"color: blue\">z</p>");
  TElement &a = t.Id(u"a"), &b = t.Id(u"b"), &c = t.Id(u"c");
  ASSERT_NE(a.Rare().SelfStyleSheet, nullptr);
  EXPECT_EQ(a.Rare().SelfStyleSheet.get(), b.Rare().SelfStyleSheet.get());
  EXPECT_NE(a.Rare().SelfStyleSheet.get(), c.Rare().SelfStyleSheet.get());
  EXPECT_EQ(t.Doc.SelfSheets.size(), 1u) << "the document keeps only what is shared";
  EXPECT_EQ(c.Rare().SelfStyleSheet->Holders, 1);
  // Declarations added to one element go into a sheet of its own.
  const int32_t Left = t.Box(u"a").Left;
  b.AddCSS(u"margin-left: 30px");
  EXPECT_NE(a.Rare().SelfStyleSheet.get(), b.Rare().SelfStyleSheet.get());
  Restyle(t);
  EXPECT_EQ(t.Box(u"b").Left, Left + 30);
  EXPECT_EQ(t.Box(u"a").Left, Left);
  EXPECT_EQ(a.fStyle->fTextColor, Red);
  EXPECT_EQ(b.fStyle->fTextColor, Red);
}

}  // namespace

TEST(StyleSharing, AStateChangeReachesTheWholeSubtree) {
  // Inherited values set by :hover reach every descendant, not only the
  // children; and they leave again with the hover.
  TLaidOut t(
      u"<style>.r:hover { color: red; font-size: 30px }</style>"
      u"<div class=r id=r><p id=p><span id=s><b id=g>x</b></span></p></div><p id=o><b>y</b></p>");
  TElement& r = t.Id(u"r");
  const uint32_t Before = t.Id(u"g").fStyle->fTextColor;
  const int32_t Size = t.Id(u"g").fStyle->IntFontSize;
  ASSERT_NE(Before, Red);
  ASSERT_TRUE(r.SetPseudoClass(pcHover, true));
  Restyle(t);
  for (const char16_t* Id : {u"r", u"p", u"s", u"g"}) {
    SCOPED_TRACE(testing::Message() << Utf16ToUtf8(Id));
    EXPECT_EQ(t.Id(Id).fStyle->fTextColor, Red);
    EXPECT_EQ(t.Id(Id).fStyle->IntFontSize, 30);
  }
  EXPECT_EQ(t.Id(u"o").E(0)->fStyle->IntFontSize, Size) << "outside the hovered box";
  r.SetPseudoClass(pcHover, false);
  Restyle(t);
  EXPECT_EQ(t.Id(u"g").fStyle->fTextColor, Before);
  EXPECT_EQ(t.Id(u"g").fStyle->IntFontSize, Size);
}

TEST(StyleSharing, ASiblingTakesAnEarlierOnesStyleOnlyWhereTheSameRulesMatch) {
  // The spans start from one style object; structural, attribute, class and
  // style-attribute rules then tell some of them apart.
  const uint64_t Taken = SiblingStylesTaken();
  TLaidOut t(
      u"<style>span { color: #111111 } span:first-child { font-size: 20px }"
      u" span[title] { color: red } span + span + span + span { margin-left: 7px }"
      u" .k { color: blue } span:hover { color: #00ff00 }</style><p>"
      u"<span id=a>1</span><span id=b>2</span><span id=c title=t>3</span><span id=d>4</span>"
      u"<span id=e class=k>5</span><span id=f>6</span><span id=g style=\"color: green\">7</span>"
      u"<span id=h>8</span><span>9</span><span>10</span></p>");
  // (The last child of a list keeps the style it was parsed with, and the
  // last holder of a style cascades in it.)
  EXPECT_GE(SiblingStylesTaken() - Taken, 2u) << "f and h took d's style";
  const int32_t Plain = t.Id(u"b").fStyle->IntFontSize;
  struct TCase {
    const char16_t* Id;
    uint32_t Color;
    int32_t Margin;
    bool Large;
  } Cases[] = {{u"a", 0xFF111111, 0, true},  {u"b", 0xFF111111, 0, false},
               {u"c", Red, 0, false},        {u"d", 0xFF111111, 7, false},
               {u"e", 0xFF0000FF, 7, false}, {u"f", 0xFF111111, 7, false},
               {u"g", 0xFF008000, 7, false}, {u"h", 0xFF111111, 7, false}};
  for (const TCase& c : Cases) {
    SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.Id));
    TElement& E = t.Id(c.Id);
    EXPECT_EQ(E.fStyle->fTextColor, c.Color);
    EXPECT_EQ(E.fStyle->Margin[3].GetPixels(), c.Margin);
    EXPECT_EQ(E.fStyle->IntFontSize == 20, c.Large);
    EXPECT_EQ(E.E(0)->fStyle, E.fStyle) << "the run follows its element";
  }
  EXPECT_NE(Plain, 20);
  TElement &d = t.Id(u"d"), &f = t.Id(u"f"), &h = t.Id(u"h");
  EXPECT_EQ(f.fStyle, d.fStyle);
  EXPECT_EQ(h.fStyle, d.fStyle);
  EXPECT_EQ(t.Box(u"h").Width(), t.Box(u"d").Width());

  // A taken style is shared like any other: a hover on one holder stays there.
  ASSERT_TRUE(h.SetPseudoClass(pcHover, true));
  Restyle(t);
  EXPECT_EQ(h.fStyle->fTextColor, 0xFF00FF00);
  EXPECT_EQ(d.fStyle->fTextColor, 0xFF111111);
  EXPECT_EQ(f.fStyle->fTextColor, 0xFF111111);
  h.SetPseudoClass(pcHover, false);
  Restyle(t);
  EXPECT_EQ(h.fStyle->fTextColor, 0xFF111111);
}

TEST(StyleSharing, ATablesCellPaddingStaysInItsOwnCells) {
  // Cells of two tables come out of the cascade equal and may share a style;
  // the padding one table's cellpadding gives its cells must not reach the
  // other's, whichever table is laid out first.
  const std::u16string Padded =
      u"<div><table cellpadding=10><tr><td id=a>x</td></tr></table></div>";
  const std::u16string Plain = u"<div><table><tr><td id=b>y</td></tr></table></div>";
  TLaidOut Alone(Plain);
  const int32_t Own = Alone.Id(u"b").fStyle->Padding[0].GetPixels();
  ASSERT_NE(Own, 10);
  for (const std::u16string& Html : {Padded + Plain, Plain + Padded}) {
    SCOPED_TRACE(testing::Message() << (Html == Padded + Plain ? "padded first" : "padded second"));
    TLaidOut t(Html);
    for (int Pass = 0; Pass < 2; ++Pass) {
      SCOPED_TRACE(testing::Message() << "layout " << Pass + 1);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(t.Id(u"a").fStyle->Padding[k].GetPixels(), 10);
        EXPECT_EQ(t.Id(u"b").fStyle->Padding[k].GetPixels(), Own);
      }
      EXPECT_EQ(t.Box(u"b").Width(), Alone.Box(u"b").Width());
      Restyle(t);
    }
  }
}
