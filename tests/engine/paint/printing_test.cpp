/*
 * Lays out small HTML samples as printed pages and checks where texts, backgrounds, borders and
 * clips land. A TPrintFixture takes the HTML and, where given, a page size in millimetres; the
 * tests then read it page by page, counting from 0, as texts, text tops, fills of one colour or
 * raw paint records. Without a size the expected numbers rest on a page of 192 by 192 px, and
 * positions start again from 0 at the top of each page. Lines and Names build matching input and
 * expected texts, so comparing Names with AllTexts finds a lost, doubled or misplaced line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/print_report.h"
#include "tests/engine/print_test_helpers.h"
#include "utils/str_utils.h"

namespace {

// With these margins at zero a block's top is the sum of the heights above it, which the expected
// numbers rely on. Wrap it in std::u16string before adding a literal, since two pointers cannot be
// added.
constexpr const char16_t* Plain = u"<style>body { margin: 0 } p { margin: 0 }</style>";
// Colours as the records spell them, alpha first: CSS red comes out as #FFFF0000. They are matched
// as text, so the letter case and the leading FF count.
const std::string Red = "#FFFF0000", Lime = "#FF00FF00", Blue = "#FF0000FF";

// Every text of every page, in page order.
std::vector<std::string> AllTexts(TPrintFixture& F) {
  std::vector<std::string> All;
  for (int32_t i = 0; i < F.Count(); ++i) {
    const std::vector<std::string> T = F.Texts(i);
    All.insert(All.end(), T.begin(), T.end());
  }
  return All;
}

// "w1" ... "wN" as lines of one paragraph.
std::u16string Lines(int32_t N, const char16_t* Prefix = u"w") {
  // The break goes between lines, so N lines hold N - 1 of them: Lines(3) gives w1<br>w2<br>w3. An
  // N of zero gives an empty string.
  std::u16string s;
  for (int32_t i = 1; i <= N; ++i)
    s += (i > 1 ? u"<br>" : u"") + std::u16string(Prefix) + IntToStr(i);
  return s;
}

// Gives the texts expected from Lines when called with the same count and prefix.
std::vector<std::string> Names(int32_t N, const char* Prefix = "w") {
  std::vector<std::string> Out;
  for (int32_t i = 1; i <= N; ++i) Out.push_back(Prefix + std::to_string(i));
  return Out;
}

TEST(Printing, BreakBeforeInTheMiddleOfAPageStartsTheNextOnce) {
  TPrintFixture F(std::u16string(Plain) +
                  u"<div style='height: 40px; background: red'></div>"
                  u"<div style='height: 40px; background: lime; page-break-before: always'></div>"
                  u"<div style='height: 40px; background: blue'></div>");
  ASSERT_EQ(F.Count(), 2);
  EXPECT_EQ(F.Fills(0, Red), std::vector<std::string>{"[0,0 192x40]"});
  // Lime would fit here, as 40 + 40 is well under 192, so it is the forced break that keeps it off
  // this page.
  EXPECT_TRUE(F.Fills(0, Lime).empty());
  // On its new page the block paints normally, at the top, with what follows.
  EXPECT_EQ(F.Fills(1, Lime), std::vector<std::string>{"[0,0 192x40]"});
  // Blue asks for no break and follows at lime's bottom, 40; a break applied a second time would
  // push it to a third page.
  EXPECT_EQ(F.Fills(1, Blue), std::vector<std::string>{"[0,40 192x40]"});
}

TEST(Printing, BreakBeforeAtTheTopOfAPageLeavesNoBlankPage) {
  TPrintFixture F(std::u16string(Plain) + u"<p style='page-break-before: always'>a</p><p>b</p>");
  // The break is asked for while the page is still empty; taking it literally would print a blank
  // page first and give a count of 2.
  EXPECT_EQ(F.Count(), 1);
  EXPECT_EQ(F.Texts(0), (std::vector<std::string>{"a", "b"}));
}

TEST(Printing, BreakAfterEndsThePage) {
  TPrintFixture F(std::u16string(Plain) +
                  u"<p style='page-break-after: always'>a</p><p>b</p><p>c</p>");
  ASSERT_EQ(F.Count(), 2);
  EXPECT_EQ(F.Texts(0), std::vector<std::string>{"a"});
  // Finding b and c together shows that the break is spent once and does not carry over to later
  // blocks.
  EXPECT_EQ(F.Texts(1), (std::vector<std::string>{"b", "c"}));
}

TEST(Printing, AvoidMovesABlockThatFitsToTheNextPage) {
  // 120 + 100 crosses the bottom at 192: cut there and continued with the
  // 28 px left, or moved whole to page 2.
  struct TCase {
    const char16_t* Break;
    // Shares its name with the colour constant: below, C.Lime is the expected list and plain Lime
    // the colour searched for.
    std::vector<std::string> Lime[2];  // the background of each page
    float AfterTop;                    // "after" on page 2
  } Cases[] = {
      {u"auto", {{"[0,120 192x72]"}, {"[0,0 192x28]"}}, 28},
      {u"avoid", {{}, {"[0,0 192x100]"}}, 100},
  };
  for (const TCase& C : Cases) {
    // Takes exactly five characters: all of "avoid", or "auto" with its terminating null, so both
    // reads stay inside their literals. A new case of another length needs a different end.
    SCOPED_TRACE(std::string(C.Break, C.Break + 5));
    TPrintFixture F(std::u16string(Plain) +
                    u"<div style='height: 120px; background: red'></div>"
                    u"<div style='height: 100px; background: lime; page-break-inside: " +
                    C.Break + u"'></div><p>after");
    ASSERT_EQ(F.Count(), 2);
    EXPECT_EQ(F.Fills(0, Lime), C.Lime[0]);
    EXPECT_EQ(F.Fills(1, Lime), C.Lime[1]);
    EXPECT_EQ(F.Texts(1), std::vector<std::string>{"after"});
    // The index on the next line is valid only if there is a text, so this one stops the test.
    ASSERT_EQ(F.TextTops(1).size(), 1u);
    EXPECT_NEAR(F.TextTops(1)[0], C.AfterTop, 1);
  }
}

TEST(Printing, AnEmptyBoxGoesOnOverAsManyPagesAsItNeeds) {
  // 50 + 400 px of blue: 142 on page 1, 192 on page 2, 66 on page 3.
  TPrintFixture F(std::u16string(Plain) +
                  u"<div style='height: 50px'></div>"
                  u"<div style='height: 400px; background: blue'></div>");
  // The painted background is what earns these pages: a transparent box of the same 400 px adds
  // none, as the next test shows.
  ASSERT_EQ(F.Count(), 3);
  EXPECT_EQ(F.Fills(0, Blue), std::vector<std::string>{"[0,50 192x142]"});
  EXPECT_EQ(F.Fills(1, Blue), std::vector<std::string>{"[0,0 192x192]"});
  EXPECT_EQ(F.Fills(2, Blue), std::vector<std::string>{"[0,0 192x66]"});
}

TEST(Printing, BlankSpaceAtTheEndAddsNoPage) {
  // A transparent box or a break after the last content has nothing to show
  // on another page.
  const char16_t* Cases[] = {
      u"<p>a</p><p style='page-break-after: always'>b</p>\n",
      u"<div><p style='page-break-after: always'>b</p></div><p style='display: none'>x</p>",
      u"<p>a</p><div style='height: 400px'></div>",
  };
  // Three kinds of ending are tried: a break followed by white space, a nested break followed by a
  // hidden block, and a tall box without a background.
  for (const char16_t* Html : Cases) {
    TPrintFixture F(std::u16string(Plain) + Html);
    SCOPED_TRACE(Utf16ToUtf8(Html));
    EXPECT_EQ(F.Count(), 1);
  }
}

TEST(Printing, LinesStayAboveThePageBottomMargin) {
  // Body margins of 20 px: lines of 16 px end at 192 - 20 = 172.
  TPrintFixture F(u"<style>body { margin: 20px } p { margin: 0 }</style><p>" + Lines(40) + u"</p>");
  // Even at 16 px a line, 40 lines take 640 px, and a page offers 192 - 40 = 152, so fewer than
  // four pages would mean lost or overlapping lines.
  ASSERT_GE(F.Count(), 4);
  EXPECT_EQ(AllTexts(F), Names(40));
  for (int32_t i = 0; i < F.Count(); ++i)
    for (float Top : F.TextTops(i)) {
      // The top margin must hold on continued pages too, not just on the first, where the body
      // starts. The pixel of slack allows for the text's place within its line.
      EXPECT_GE(Top, 20 - 1) << "page " << i;
      EXPECT_LE(Top + 16, 172) << "page " << i;
    }
}

TEST(Printing, ABlockTallerThanAPageIsSplitWhereItStands) {
  TPrintFixture F(std::u16string(Plain) +
                  u"<div style='height: 50px'></div>"
                  u"<div style='page-break-inside: avoid'>" +
                  Lines(20) + u"</div>");
  // Twenty lines of 22 px are 440 px, so no page can hold the block and the wish to avoid a break
  // cannot be met. With the 50 px above it that makes 490, more than two pages of 192.
  ASSERT_GE(F.Count(), 3);
  ASSERT_FALSE(F.Texts(0).empty());
  // Moving the block to a fresh page would gain nothing, so its first line must print on page 1
  // below the spacer.
  EXPECT_EQ(F.Texts(0)[0], "w1");
  EXPECT_EQ(AllTexts(F), Names(20));
}

TEST(Printing, NoLineIsCutAcrossAPage) {
  TPrintFixture F(std::u16string(Plain) + u"<p>" + Lines(40) + u"</p>");
  ASSERT_GE(F.Count(), 4);
  // Each line once, in order, none on two pages.
  EXPECT_EQ(AllTexts(F), Names(40));
  // A 16 px line of text lies wholly on its page.
  for (int32_t i = 0; i < F.Count(); ++i)
    for (float Top : F.TextTops(i)) {
      EXPECT_GE(Top, -1) << "page " << i;
      EXPECT_LE(Top + 16, 192) << "page " << i;
    }
}

TEST(Printing, RunningFooterNumbersEveryPage) {
  TPrintFixture F(std::u16string(Plain) +
                  u"<style>#f { position: running(footer); height: 20px }"
                  u" #h { position: running(heading); height: 20px }"
                  u" .n:before { content: counter(page) }</style>"
                  u"<div id=h>Head</div><div id=f>Page <span class=n></span></div>"
                  u"<p style='margin-top: 20px'>a<p style='page-break-before: always'>b"
                  u"<p style='page-break-before: always'>c");
  // The two forced breaks give exactly one page each to a, b and c, which lets Body be indexed by
  // page.
  ASSERT_EQ(F.Count(), 3);
  const char* Body[] = {"a", "b", "c"};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::vector<std::string> T = F.Texts(i);
    EXPECT_EQ(std::count(T.begin(), T.end(), "Head"), 1);
    EXPECT_EQ(std::count(T.begin(), T.end(), "Page "), 1);
    // The counter's text is a record apart from "Page ", so it is matched alone; pages count from
    // 0 here but print from 1.
    EXPECT_EQ(std::count(T.begin(), T.end(), std::to_string(i + 1)), 1);
    EXPECT_EQ(std::count(T.begin(), T.end(), Body[i]), 1);
    // The footer sits at the page's bottom, the heading at its top.
    const std::vector<float> Tops = F.TextTops(i);
    for (size_t k = 0; k < T.size(); ++k) {
      if (T[k] == "Page ") EXPECT_GE(Tops[k], 192 - 20 - 2);
      if (T[k] == "Head") EXPECT_LE(Tops[k], 2);
    }
  }
}

TEST(Printing, TableHeaderRepeatsOnEveryPageAndRowsAreNotCut) {
  std::u16string Rows;
  // Fifteen rows of 30 px are 450 px, more than two pages of 192 even before any repeated header,
  // hence at least three pages.
  for (int32_t i = 1; i <= 15; ++i) Rows += u"<tr><td>r" + IntToStr(i) + u"</td></tr>";
  TPrintFixture F(std::u16string(Plain) +
                  u"<style>table { border-spacing: 0 } td, th { padding: 0; height: 30px }"
                  u"</style><p>intro<table><tr><th>Head</th></tr>" +
                  Rows + u"</table>");
  ASSERT_GE(F.Count(), 3);
  std::vector<std::string> Body;
  for (int32_t i = 0; i < F.Count(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> T = F.Texts(i);
    // With the paragraph gone from the first page, each page's list should start with the header,
    // so one check serves them all.
    if (i == 0) T.erase(T.begin());  // "intro"
    // Must stop the test on an empty list, because T[0] and T.begin() + 1 below need an element.
    ASSERT_FALSE(T.empty());
    EXPECT_EQ(T[0], "Head");
    // Leaves the repeated header out, so that the rows of all pages joined together should read r1
    // to r15, each once.
    Body.insert(Body.end(), T.begin() + 1, T.end());
    for (float Top : F.TextTops(i)) EXPECT_LE(Top + 16, 192);
  }
  EXPECT_EQ(Body, Names(15, "r"));
}

TEST(Printing, BoxShadowsReachThePage) {
  // Square corners: the shadow is a record of its own; round ones: a bitmap.
  TPrintFixture F(std::u16string(Plain) +
                  u"<div style='margin: 20px; height: 40px; box-shadow: 4px 6px 3px blue'></div>"
                  u"<div style='margin: 20px; height: 40px; border-radius: 8px;"
                  u" box-shadow: 4px 6px 3px blue'></div>");
  ASSERT_EQ(F.Count(), 1);
  const std::vector<std::string> R = F.Records(0);
  // The record holds the box, not the moved shadow: 20 px margins leave 192 - 40 = 152 px of
  // width, and offset and blur are listed separately.
  EXPECT_EQ(std::count(R.begin(), R.end(), "shadow [20,20 152x40] offset 4,6 blur 3 #FF0000FF"), 1);
  // Exactly one image, from the rounded box; a second would mean that the square box had taken the
  // bitmap route as well.
  EXPECT_EQ(std::count_if(R.begin(), R.end(),
                          [](const std::string& L) { return L.rfind("image ", 0) == 0; }),
            1);
}

TEST(Printing, ClippedBoxHidesItsOverflowOnThePage) {
  TPrintFixture F(std::u16string(Plain) +
                  u"<div style='height: 30px; overflow: hidden'>"
                  u"<div style='height: 100px; background: lime'></div></div>");
  const std::vector<std::string> R = F.Records(0);
  const auto Clip = std::find_if(R.begin(), R.end(),
                                 [](const std::string& L) { return L.rfind("clip [", 0) == 0; });
  const auto Fill = std::find_if(
      R.begin(), R.end(), [](const std::string& L) { return L.find(Lime) != std::string::npos; });
  const auto End = std::find(R.begin(), R.end(), "clip end");
  ASSERT_NE(Clip, R.end());
  // The clip has the outer box's height of 30, not the 100 px of the child it cuts.
  EXPECT_EQ(*Clip, "clip [0,0 192x30]");
  // Records are in paint order, so comparing iterators compares painting times. If no lime fill is
  // found, Fill is R.end() and the second comparison fails.
  EXPECT_TRUE(Clip < Fill && Fill < End);
}

TEST(Printing, PageLimitCutsThePrintoutAndSaysSo) {
  THtDocument Doc;
  std::vector<std::u16string> Warnings;
  Doc.Limits.fOnWarning = [&](THtDocument*, const std::u16string& M) { Warnings.push_back(M); };
  // Has to be set before the pages are generated. The HTML forces three pages, so a limit of 2
  // drops the one with c.
  Doc.Limits.Values.MaxPrintPages = 2;
  Doc.Parse(u"<p>a<p style='page-break-before: always'>b<p style='page-break-before: always'>c");
  // Sizes are in millimetres: 50.8 / 25.4 * 96 = 192 px a side.
  Doc.GeneratePagesforPrint(50.8, 50.8);
  EXPECT_EQ(Doc.Surface->Pages->Count(), 2);
  EXPECT_TRUE(Doc.Surface->Pages->Truncated);
  ASSERT_EQ(Warnings.size(), 1u);
}

TEST(Printing, PreviewTemplateShowsOneBoxPerPage) {
  // A null document gives an empty template rather than a crash.
  EXPECT_EQ(THtDocument::GeneratePrintPreviewTemplate(nullptr, 50), u"");
  TPrintFixture F(u"<p>a<p style='page-break-before: always'>b", 210, 297);
  ASSERT_EQ(F.Count(), 2);
  // The scale is a percentage: 210 by 297 mm is about 794 by 1123 px, and half of that rounds to
  // 397 by 562. The image sources are page indexes from 0.
  EXPECT_EQ(THtDocument::GeneratePrintPreviewTemplate(&F.Doc, 50),
            u"<style> .page {width: 397px; height: 562px; padding: 10px 10px; margin: 20px "
            u"20px;}</style>"
            u"<div class=\"page\"><img width=\"397\" height=\"562\" src=\"0\"></div>"
            u"<div class=\"page\"><img width=\"397\" height=\"562\" src=\"1\"></div>");
}

}  // namespace

namespace {

TEST(PrintedReport, EveryPageHasItsFooterNumberHeaderRowAndWholeLines) {
  const std::string Html = lwprint::ReportHtml();
  // Widens the report byte by byte without decoding, which is right only while its HTML is plain
  // ASCII.
  TPrintFixture F(std::u16string(Html.begin(), Html.end()), 210, 297);
  const int32_t N = F.Count();
  // A range rather than an exact count leaves room for small layout changes: 900 items over 25 to
  // 45 pages are 36 to 20 a page.
  EXPECT_GE(N, 25);
  EXPECT_LE(N, 45);
  EXPECT_FALSE(F.Pages().Truncated);
  // 297 mm is 1123 px when rounded up, so the footer starts at 1083 and body text must end by
  // 1053.
  const float PageHeight = 1123, FooterTop = PageHeight - 40, BodyBottom = PageHeight - 70;
  std::vector<std::string> Items;
  for (int32_t i = 0; i < N; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const std::vector<std::string> T = F.Texts(i);
    const std::vector<float> Tops = F.TextTops(i);
    std::vector<std::string> Footer;
    // -1 stands for not seen on this page, which also lets a second header row be noticed.
    int32_t HeaderAt = -1, FirstItemAt = -1;
    for (size_t k = 0; k < T.size(); ++k) {
      // Sorts texts by position: whatever starts at 1081 or lower down counts as footer and skips
      // the body checks. Body text that strayed there would spoil the exact footer comparison
      // below.
      if (Tops[k] >= FooterTop - 2) {
        Footer.push_back(T[k]);
        continue;
      }
      EXPECT_LE(Tops[k] + 16, BodyBottom) << T[k];
      // The header cell is the bare word; the rows' texts have a space and a number after it, so
      // the two tests cannot both match.
      if (T[k] == "Item") {
        EXPECT_EQ(HeaderAt, -1) << "one header row per page";
        HeaderAt = static_cast<int32_t>(k);
      } else if (T[k].rfind("Item ", 0) == 0) {
        if (FirstItemAt < 0) FirstItemAt = static_cast<int32_t>(k);
        Items.push_back(T[k]);
      }
    }
    EXPECT_EQ(Footer, (std::vector<std::string>{"Page ", std::to_string(i + 1)}));
    // A page without items, such as one holding other content, is not required to show the header
    // row.
    if (FirstItemAt >= 0) {
      EXPECT_GE(HeaderAt, 0);
      EXPECT_LT(HeaderAt, FirstItemAt);
    }
  }
  EXPECT_EQ(Items, Names(900, "Item "));
}

}  // namespace

TEST(Printing, ARowSpanningCellCutByAPageGoesOnBelowTheNextPagesFirstRow) {
  // Rows of 50 px from y 90: a, b, c, d. The cell spanning b..d is cut at b's
  // bottom (190): two of its 22 px lines print there, the other four at the
  // top of page 2, in a box that reaches to d's bottom (0..100).
  TPrintFixture F(std::u16string(Plain) +
                  u"<style>table { border-spacing: 0 } td { padding: 0; height: 50px;"
                  u" vertical-align: top }</style><div style='height: 90px'></div>"
                  u"<table><tr><td>a<tr><td>b<td rowspan=3 style='background: lime'>" +
                  Lines(6, u"s") + u"<tr><td>c<tr><td>d</table>");
  // Row c would run from 190 to 240, across the page's bottom at 192, so the cut falls at its top
  // and c and d open page 2.
  ASSERT_EQ(F.Count(), 2);
  EXPECT_EQ(F.Texts(0), (std::vector<std::string>{"a", "b", "s1", "s2"}));
  // The spanning cell belongs to row b, so the rest of its lines come before c and d although they
  // stand beside them.
  EXPECT_EQ(F.Texts(1), (std::vector<std::string>{"s3", "s4", "s5", "s6", "c", "d"}));
  const std::vector<float> Tops = F.TextTops(1);
  ASSERT_EQ(Tops.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Tops[i], 22 * i, 1) << i;
  ASSERT_EQ(F.Fills(0, Lime).size(), 1u);
  // Matching just the top and, below, the height keeps the test free of the column's left edge and
  // width, which depend on text measurement.
  EXPECT_NE(F.Fills(0, Lime)[0].find(",140 "), std::string::npos);
  EXPECT_NE(F.Fills(0, Lime)[0].find("x50]"), std::string::npos);
  ASSERT_EQ(F.Fills(1, Lime).size(), 1u);
  EXPECT_NE(F.Fills(1, Lime)[0].find(",0 "), std::string::npos);
  EXPECT_NE(F.Fills(1, Lime)[0].find("x100]"), std::string::npos);
}

TEST(Printing, ABoxCutByPagesKeepsItsSidesOutOfThePageMargin) {
  // A 30 px page margin: the 308 px box shows 162 px on page 1 and the
  // remaining 146 px below the margin of page 2; its sides stop at the
  // margin as its background does.
  TPrintFixture F(std::u16string(Plain) +
                  u"<style>@page { margin-top: 30px }</style>"
                  u"<div style='height: 300px; border: 4px solid red'></div>");
  ASSERT_EQ(F.Count(), 2);
  const std::vector<std::string> R = F.Records(1);
  const auto Border = std::find_if(
      R.begin(), R.end(), [&](const std::string& L) { return L.find(Red) != std::string::npos; });
  ASSERT_NE(Border, R.end());
  // The record before the border is read next, so the border must not be the first one on the
  // page.
  ASSERT_NE(Border, R.begin());
  EXPECT_EQ(*(Border - 1), "clip [0,30 192x146]");
}

namespace {

// On screen a <br> whose line break is the plain one holds no run for it
// (engine/layout/break_layout.h); pages record the element they stopped at, so
// printing gives each break its run back and prints it as a break whose
// declarations differ does (the second sheet changes nothing else).
TEST(Printing, PlainBreaksPrintWithRunsOfTheirOwn) {
  std::u16string Body = u"<p>";
  for (int i = 0; i < 40; ++i) Body += u"line<br>";
  Body += u"</p>";
  // From here on Plain is this fixture, hiding the style constant of the same name. Its rule
  // matches no element, so the breaks keep their default style.
  TPrintFixture Plain(u"<style>p.nothing { z-index: auto }</style>" + Body);
  TPrintFixture Own(u"<style>br:before { z-index: auto }</style>" + Body);
  // With a single page no break would stand at a page's edge, and the comparison would miss the
  // places where a page stops and resumes.
  ASSERT_GT(Plain.Count(), 1);
  ASSERT_EQ(Plain.Count(), Own.Count());
  // The paragraph is looked up by position, so its tag is checked before its children are walked.
  TElement* P = Plain.Doc.E(1);
  ASSERT_EQ(P->fTag, u"p");
  for (int32_t i = 0; i < P->GetCount(); ++i)
    if (P->E(i)->fTag == u"br") EXPECT_NE(P->E(i)->Rare().Before, nullptr);
  for (int32_t i = 0; i < Plain.Count(); ++i) {
    SCOPED_TRACE(i);
    // Compares the complete paint records, so a difference in position, order or kind shows up,
    // not just one in the text.
    EXPECT_EQ(Plain.Records(i), Own.Records(i));
  }
}

}  // namespace
