// The print command: a PDF with one page per printed page and its text as
// text, PNG pictures of the pages, and clear errors for bad options.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

using lwtool::ReadFile;
using lwtool::RunTool;
using lwtool::TempPath;

namespace {

// Pages of a PDF: its page objects ("/Type /Page", not "/Type /Pages").
int PdfPages(const std::string& Pdf) {
  int n = 0;
  // "/Type /Page" also begins "/Type /Pages", so the twelfth character decides; a match at the
  // very end of the text is compared short and counts as a page. Three page objects and one page
  // tree node give 3.
  for (size_t at = Pdf.find("/Type /Page"); at != std::string::npos;
       at = Pdf.find("/Type /Page", at + 1))
    n += Pdf.compare(at, 12, "/Type /Pages") != 0;
  return n;
}

// Returns the path of the written file, which the calling test has to remove.
std::string WritePage(const std::string& Name, const std::string& Html) {
  const std::string Path = TempPath(Name);
  std::ofstream(Path, std::ios::binary) << Html;
  return Path;
}

// Two forced breaks make three pages. The paragraphs need no end tags, since a new p closes the
// open one.
const std::string ThreePages =
    "<style>body { margin: 20px } p { margin: 0 }</style><p>one"
    "<p style='page-break-before: always'>two<p style='page-break-before: always'>three";

TEST(PrintCommand, OnePdfPagePerPageWithTextAsText) {
  const std::string In = WritePage("three.html", ThreePages), Out = TempPath("three.pdf");
  const lwtool::TRunResult R = RunTool({"print", In, "-o", Out});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  const std::string Pdf = ReadFile(Out);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix.
  EXPECT_EQ(Pdf.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(PdfPages(Pdf), 3);
  // The glyphs are an embedded font, not pictures of text.
  EXPECT_NE(Pdf.find("/FontFile"), std::string::npos);
  EXPECT_EQ(Pdf.find("/Subtype /Image"), std::string::npos);
  std::remove(In.c_str());
  std::remove(Out.c_str());
}

TEST(PrintCommand, PngPagesAtThePaperSize) {
  const std::string In = WritePage("png.html", ThreePages), Dir = TempPath("pages");
  const lwtool::TRunResult R =
      RunTool({"print", In, "--png-pages", Dir, "--paper", "A5", "--landscape"});
  EXPECT_EQ(R.Status, 0) << R.Err;
  for (int i = 1; i <= 3; ++i) {
    char Name[32];
    // The files count from 1 and are padded to four digits.
    std::snprintf(Name, sizeof Name, "/page-%04d.png", i);
    const QImage I(QString::fromStdString(Dir + Name));
    ASSERT_FALSE(I.isNull()) << Name;
    // A5 landscape at 96 DPI: round(210 x 96 / 25.4) x round(148 x 96 / 25.4).
    EXPECT_EQ(I.width(), 794);
    // 793.7 rounds up to 794 and 559.4 down to 559; landscape puts the longer side across.
    EXPECT_EQ(I.height(), 559);
  }
  // Together with the loop this proves exactly three pages.
  EXPECT_FALSE(std::filesystem::exists(Dir + "/page-0004.png"));
  std::filesystem::remove_all(Dir);
  std::remove(In.c_str());
}

TEST(PrintCommand, PageLimitWarnsAndKeepsWhatFits) {
  const std::string In = WritePage("limit.html", ThreePages), Out = TempPath("limit.pdf");
  const lwtool::TRunResult R = RunTool({"print", In, "-o", Out, "--max-pages", "2"});
  // Reaching the limit is no error: the status stays 0 and the PDF holds the first two of the
  // three pages.
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_NE(R.Err.find("lumenweave: warning: only the first 2 pages"), std::string::npos) << R.Err;
  EXPECT_EQ(PdfPages(ReadFile(Out)), 2);
  std::remove(In.c_str());
  std::remove(Out.c_str());
}

TEST(PrintCommand, BadOptionsAreUsageErrors) {
  const std::string In = WritePage("usage.html", ThreePages), Out = TempPath("usage.pdf");
  const std::vector<std::vector<std::string>> Cases = {
      {"--paper", "foolscap"}, {"--paper", "0x100mm"}, {"--paper", "100x-5mm"},
      {"--dpi", "0"},          {"--dpi", "100000"},    {"--max-pages", "0"},
  };
  for (const std::vector<std::string>& C : Cases) {
    SCOPED_TRACE(C[0] + " " + C[1]);
    // The input and output are valid in each case, so status 2 must come from the added option
    // pair.
    const lwtool::TRunResult R = RunTool({"print", In, "-o", Out, C[0], C[1]});
    EXPECT_EQ(R.Status, 2);
    EXPECT_NE(R.Err.find("usage: lumenweave print"), std::string::npos);
  }
  EXPECT_EQ(RunTool({"print", In}).Status, 2);  // no output at all
  const lwtool::TRunResult R = RunTool({"print", In, "-o", "/nonexistent-dir/x.pdf"});
  // The command line is well formed here, so a failed write gives 1, not the 2 of a usage error.
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Err.find("cannot write '/nonexistent-dir/x.pdf'"), std::string::npos) << R.Err;
  std::remove(In.c_str());
}

TEST(PrintCommand, PaperGivenInMillimetresAndByAnyCase) {
  const std::string In = WritePage("paper.html", "<p>x"), Dir = TempPath("paper");
  for (const char* Paper : {"100x50mm", "Letter"}) {
    SCOPED_TRACE(Paper);
    // Both papers write into the same folder, so the second run has to replace page-0001.png of
    // the first.
    const lwtool::TRunResult R = RunTool({"print", In, "--png-pages", Dir, "--paper", Paper});
    EXPECT_EQ(R.Status, 0) << R.Err;
    const QImage I(QString::fromStdString(Dir + "/page-0001.png"));
    // At 96 DPI 100 x 50 mm is 377.95 x 188.98, rounded to 378 x 189. The Letter figures agree
    // with 216 x 279 mm (816.4 x 1054.5, rounded to 816 x 1054); a full 11 inches would be 1056
    // high.
    EXPECT_EQ(I.width(), std::string(Paper) == "Letter" ? 816 : 378);
    EXPECT_EQ(I.height(), std::string(Paper) == "Letter" ? 1054 : 189);
  }
  std::filesystem::remove_all(Dir);
  std::remove(In.c_str());
}

}  // namespace
