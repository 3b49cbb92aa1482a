// Standards mode on the headless platform (a character is half the font size
// wide, a font's line is 4/3 of its size). The collapsing rules themselves are
// the data cases tests/data/layout/std_*.html, checked against a browser; these
// check how the mode is chosen, the line-height rules, and the second layout
// of a block that moved from where its content was first laid out.
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "tests/engine/laid_out_document.h"

namespace {

TEST(StandardsMode, ChosenByTheHostOrByThePagesMetaTag) {
  struct Case {
    const char16_t* Html;
    bool Host;
    bool Expected;
  };
  const Case cases[] = {
      {u"<p>x</p>", false, false},
      {u"<p>x</p>", true, true},
      {u"<head><meta name=\"lumenweave-mode\" content=\"standards\"></head><p>x</p>", false, true},
      {u"<meta NAME=\"LumenWeave-Mode\" content=\" Standards \"><p>x</p>", false, true},
      {u"<meta name=\"lumenweave-mode\" content=\"quirks\"><p>x</p>", false, false},
      {u"<meta name=\"viewport\" content=\"standards\"><p>x</p>", false, false},
      // Wherever it stands, however many elements come before it.
      {u"<div><p>a<b>b</b></p><div><META name=lumenweave-mode content=standards></div></div>",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Html, c.Html + std::char_traits<char16_t>::length(c.Html)));
    TLaidOut t(c.Html, 400, 300, c.Host);
    EXPECT_EQ(t.Doc.Standards(), c.Expected);
  }
}

TEST(StandardsMode, TheDefaultSheetGivesBrowserMarginsOnlyInStandardsMode) {
  const std::u16string html = u"<p id=\"p\">x</p><h6 id=\"h\">y</h6>";
  TLaidOut design(html), standards(html, 400, 300, true);
  // The engine's own sheet: p 1.12em (17.92 -> 18), body no margin.
  EXPECT_EQ(design.Id(u"p").fStyle->Margin[0].GetPixels(), 18);
  EXPECT_EQ(design.Doc.fStyle->Margin[0].GetPixels(), 0);
  EXPECT_EQ(standards.Id(u"p").fStyle->Margin[0].GetPixels(), 16);
  EXPECT_EQ(standards.Doc.fStyle->Margin[0].GetPixels(), 8);
  EXPECT_EQ(standards.Id(u"h").fStyle->FontSize.GetPixels(), 11) << ".67em of 16";
  // An author rule still wins over the standards rules.
  TLaidOut author(u"<style>p { margin: 3px }</style><p id=\"p\">x</p>", 400, 300, true);
  EXPECT_EQ(author.Id(u"p").fStyle->Margin[0].GetPixels(), 3);
}

TEST(StandardsMode, LineHeightNumbersMultiplyTheFontSize) {
  // Headless metrics: a 16 px font's own line is 21.33 px.
  struct Case {
    const char16_t* LineHeight;
    float Design, Standards;
  };
  const Case cases[] = {
      {u"normal", 64.f / 3, 64.f / 3},
      {u"1.5", 1.5f * (64.f / 3 + 1), 24},
      {u"30px", 30, 30},
  };
  for (const Case& c : cases) {
    const std::u16string html =
        u"<div id=\"d\" style=\"line-height: " + std::u16string(c.LineHeight) + u"\">x</div>";
    SCOPED_TRACE(std::string(html.begin(), html.end()));
    TLaidOut design(html), standards(html, 400, 300, true);
    auto* dt = dynamic_cast<TTextElement*>(design.Id(u"d").E(0));
    auto* st = dynamic_cast<TTextElement*>(standards.Id(u"d").E(0));
    ASSERT_TRUE(dt && st);
    EXPECT_NEAR(dt->LineHeight, c.Design, 0.01);
    EXPECT_NEAR(st->LineHeight, c.Standards, 0.01);
  }
}

TEST(StandardsMode, ABlockMovedByItsChildsMarginWrapsBesideFloatsWhereItEnds) {
  // The div has no margin of its own: its paragraph's 40 px move it down after
  // its content was first laid out at y=0. At y=40 the first line (22 high)
  // still meets the 50 px float, the second (62) is below it.
  const std::u16string html =
      u"<div style=\"float: left; width: 100px; height: 50px\"></div>"
      u"<div id=\"d\"><p id=\"p\" style=\"margin: 40px 0 0\">aaaa bbbb cccc dddd eeee ffff gggg "
      u"hhhh</p></div>";
  TLaidOut t(u"<style>body { margin: 0 }</style>" + html, 300, 300, true);
  EXPECT_EQ(t.Box(u"d").Top, 40);
  EXPECT_EQ(t.Box(u"p").Top, 40);
  TElement* text = t.Id(u"p").E(0);
  ASSERT_GE(text->SelfRects.size(), 2u);
  EXPECT_EQ(text->Rects(0).Left, 100) << "beside the float";
  EXPECT_EQ(text->Rects(1).Left, 0) << "below the float";
  // Laid out again at another width and back, the boxes come out the same.
  const TRect first = t.Box(u"p");
  t.Layout(500);
  t.Layout(300);
  EXPECT_EQ(t.Box(u"p"), first);
  EXPECT_EQ(text->Rects(1).Left, 0);
}

TEST(StandardsMode, TheDocumentHeightHoldsTheCollapsedMargins) {
  // Against a 10 px viewport the document is as tall as its content. body's 8
  // collapses with the div's 5 at both ends: 8 + 20 + 8; by the engine's own
  // rules body has no margin and the div's add: 5 + 20 + 5.
  const std::u16string html = u"<div style=\"margin: 5px 0; height: 20px\"></div>";
  for (bool standards : {true, false}) {
    THtDocument doc;
    doc.SetStandards(standards);
    doc.Parse(html);
    doc.DrawRect = TRect{0, 0, 400, 10};
    doc.CalcSize(0);
    EXPECT_EQ(doc.CalcHeight, standards ? 36 : 30) << standards;
  }
}

}  // namespace
