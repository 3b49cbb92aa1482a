/*
 * Checks how a document is cut into pages for print: the paper size and orientation an @page rule
 * yields, the top margin repeated on each page, the paper names, and which media rules apply. Most
 * tests build a TPrintFixture from markup and compare the document's millimetres with the pixel
 * sizes and text positions of its pages. Bad @page values must fall back and leave a warning,
 * whereas impossible paper passed by the host must throw.
 */
#include "engine/layout/pagination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/dom/ht_errors.h"
#include "tests/engine/print_test_helpers.h"

namespace {

// Width and Height are whole millimetres, but the pixels come from the unrounded length: 11in is
// stored as 279 mm yet gives 11 x 96 = 1056 px, while the named letter's 279 mm gives 279 / 25.4 x
// 96 = 1054.
struct TBoundsCase {
  const char16_t* Css;
  int32_t Width, Height;  // millimetres after the @page rule
  TCSSOrientation Orientation;
  int32_t PixelWidth, PixelHeight;  // at 96 DPI
  bool Warned;
};

TEST(PageBounds, PageRuleSetsPaperAndOrientation) {
  const TBoundsCase Cases[] = {
      {u"", 210, 297, coPortrait, 794, 1123, false},
      {u"@page { size: A5 }", 148, 210, coPortrait, 559, 794, false},
      {u"@page { size: A4 landscape }", 297, 210, coLandscape, 1123, 794, false},
      {u"@page { size: landscape }", 297, 210, coLandscape, 1123, 794, false},
      {u"@page { size: letter }", 216, 279, coPortrait, 816, 1054, false},
      {u"@page { size: ledger portrait }", 279, 432, coPortrait, 1054, 1633, false},
      // Names are compared exactly; an unknown one leaves the paper alone.
      {u"@page { size: a5 }", 210, 297, coPortrait, 794, 1123, true},
      // Lengths: width and height, or one for a square page.
      {u"@page { size: 10cm 20cm }", 100, 200, coPortrait, 378, 756, false},
      {u"@page { size: 210mm 297mm }", 210, 297, coPortrait, 794, 1123, false},
      {u"@page { size: 297mm 210mm }", 297, 210, coLandscape, 1123, 794, false},
      {u"@page { size: 5in }", 127, 127, coPortrait, 480, 480, false},
      {u"@page { size: 8.5IN 11in }", 216, 279, coPortrait, 816, 1056, false},
      // Sizes that make no page are refused, with a warning.
      {u"@page { size: 0 297mm }", 210, 297, coPortrait, 794, 1123, true},
      {u"@page { size: -10mm 20mm }", 210, 297, coPortrait, 794, 1123, true},
      {u"@page { size: 100m }", 210, 297, coPortrait, 794, 1123, true},
      {u"@page { size: 10cm 20cm 30cm }", 210, 297, coPortrait, 794, 1123, true},
      {u"@page { size: 10cm landscape }", 210, 297, coPortrait, 794, 1123, true},
  };
  for (const TBoundsCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Css, C.Css + std::char_traits<char16_t>::length(C.Css)));
    // The host's paper is A4, so a refused rule shows up as 210 x 297 unchanged.
    TPrintFixture F(u"<style>" + std::u16string(C.Css) + u"</style><p>x", 210, 297);
    EXPECT_EQ(F.Doc.PageWidth, C.Width);
    EXPECT_EQ(F.Doc.PageHeight, C.Height);
    EXPECT_EQ(F.Doc.Orientation, C.Orientation);
    EXPECT_EQ(F.Pages().PageWidth, C.PixelWidth);
    EXPECT_EQ(F.Pages().PageHeight, C.PixelHeight);
    EXPECT_EQ(F.Pages().Page(0)->Width, C.PixelWidth);
    EXPECT_EQ(F.Pages().Page(0)->Height, C.PixelHeight);
    EXPECT_EQ(!F.Warnings.empty(), C.Warned);
  }
}

TEST(PageBounds, TopMarginOfThePageRuleStartsEveryPage) {
  // Body and paragraph margins are zeroed so that the page margin alone decides where the text
  // starts.
  TPrintFixture F(
      u"<style>@page { margin-top: 40px } body { margin: 0 } p { margin: 0 }</style>"
      u"<p>a<p style='page-break-before: always'>b");
  ASSERT_EQ(F.Count(), 2);
  EXPECT_EQ(F.Doc.PageTop(), 40);
  for (int32_t i = 0; i < 2; ++i) {
    ASSERT_EQ(F.TextTops(i).size(), 1u);
    EXPECT_NEAR(F.TextTops(i)[0], 40, 2);
  }
}

TEST(PageBounds, MarginThatLeavesNoRoomIsIgnored) {
  TPrintFixture F(u"<style>@page { margin-top: 5000px } body { margin: 0 }</style><p>a");
  EXPECT_EQ(F.Doc.PageTop(), 0);
  EXPECT_EQ(F.Count(), 1);
  ASSERT_EQ(F.Warnings.size(), 1u);
}

TEST(PageBounds, PaperThatIsNoPaperIsRefused) {
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  const double Inf = std::numeric_limits<double>::infinity();
  // The first element spells out std::pair because the bare braces after it have no type to
  // deduce. NaN needs its own case: every ordered comparison with it is false, so a test for W <=
  // 0 would miss it.
  for (auto [W, H] : {std::pair{0.0, 297.0}, {210.0, -1.0}, {Nan, 297.0}, {210.0, Inf}}) {
    THtDocument Doc;
    Doc.Parse(u"<p>x");
    EXPECT_THROW(Doc.GeneratePagesforPrint(W, H), EHtError);
  }
}

TEST(PageBounds, MarginsTallerThanThePageAreAnError) {
  THtDocument Doc;
  // 50.8 mm is 2 inches, 192 px, less than the 150 + 150 px of body margins.
  Doc.Parse(u"<style>body { margin: 150px 0 }</style><p>x");
  EXPECT_THROW(Doc.GeneratePagesforPrint(50.8, 50.8), EHtError);
}

TEST(PageBounds, PaperNamesAreLookedUpExactly) {
  ASSERT_NE(FindPaperSize(u"B4"), nullptr);
  EXPECT_EQ(FindPaperSize(u"B4")->Width, 250);
  EXPECT_EQ(FindPaperSize(u"legal")->Height, 356);
  EXPECT_EQ(FindPaperSize(u"Letter"), nullptr);
  EXPECT_EQ(FindPaperSize(u""), nullptr);
}

}  // namespace

TEST(PageBounds, PrintRulesApplyToPagesAndScreenRulesDoNot) {
  TPrintFixture F(
      u"<style>@media print { #p { color: #ff0000 } } @media screen { #p { color: #0000ff } }"
      u"</style><p id=p>x",
      210, 297);
  TElement* P = F.Doc.GetElementbyId(u"p");
  ASSERT_NE(P, nullptr);
  // Both rules have equal specificity and the screen one comes later, so if it applied the text
  // would be blue, 0xFF0000FF.
  EXPECT_EQ(P->fStyle->fTextColor, 0xFFFF0000u);
}
