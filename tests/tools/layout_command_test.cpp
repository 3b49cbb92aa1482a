// `lumenweave layout`: the data-driven layout cases and the command's own
// behaviour. Each tests/data/layout/NAME.html is laid out by the built tool
// and its dump compared with NAME.txt beside it; a difference is shown as a
// unified diff. LW_REBASELINE=1 rewrites the expected files instead: read every
// rewritten line against the rules the case states before committing it.
//
// A case picks another viewport width with "--width N" on its first line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace fs = std::filesystem;
using lwtool::RunTool;

namespace {

// Lists the HTML pages of the layout data folder while the parameterised suite is being
// instantiated, so a new page becomes a test without any code. Each page's file stem travels as
// the test parameter; the tool's output for it is compared whole with the expected dump, and the
// external diff program is used only to display a mismatch. The other tests hand the tool a short
// page through "-", or a faulty command line, and check single dump lines, exit statuses and error
// text.
fs::path LayoutDataDir() {
  return fs::path(LW_TEST_DATA_DIR) / "layout";
}

std::vector<std::string> LayoutCases() {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code a folder that cannot be opened gives an empty list here instead of an
  // exception during static initialisation.
  for (const auto& entry : fs::directory_iterator(LayoutDataDir(), ec))
    if (entry.path().extension() == ".html") names.push_back(entry.path().stem().string());
  // Directory order is unspecified, so sorting keeps the order of the tests the same everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

// The extra arguments a case asks for on its first line.
std::vector<std::string> CaseArgs(const std::string& Html) {
  // Without a newline find returns npos and substr takes the whole text, so a page of one line can
  // carry arguments too.
  const std::string first = Html.substr(0, Html.find('\n'));
  const size_t at = first.find("--width ");
  if (at == std::string::npos) return {};
  // 8 is the length of "--width " with its space. For "<!-- --width 320 -->" the scan starts at
  // the 3 and stops at the space after 320, which gives {"--width", "320"}.
  size_t end = at + 8;
  while (end < first.size() && first[end] >= '0' && first[end] <= '9') ++end;
  return {"--width", first.substr(at + 8, end - at - 8)};
}

std::string UnifiedDiff(const fs::path& Expected, const std::string& Actual) {
  const std::string actualPath = lwtool::TempPath("layout_actual.txt");
  // The unnamed stream closes at the end of this statement, so the text is on disk before diff
  // opens the file.
  std::ofstream(actualPath, std::ios::binary) << Actual;
  // 2>&1 puts diff's own complaints into the failure message as well.
  const std::string command = "diff -u '" + Expected.string() + "' '" + actualPath + "' 2>&1";
  std::string diff;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) diff.append(buffer, n);
    pclose(p);
  }
  std::remove(actualPath.c_str());
  return diff;
}

// The parameter is a file name without folder or extension.
class LayoutCase : public testing::TestWithParam<std::string> {};

TEST_P(LayoutCase, MatchesExpectedDump) {
  const fs::path html = LayoutDataDir() / (GetParam() + ".html");
  const fs::path expected = LayoutDataDir() / (GetParam() + ".txt");
  std::vector<std::string> args{"layout", html.string()};
  for (const std::string& a : CaseArgs(lwtool::ReadFile(html.string()))) args.push_back(a);
  const lwtool::TRunResult r = RunTool(args);
  // This must stay ahead of the rewriting below: a failed run ends the test here and cannot
  // replace an expected file.
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  const char* rebase = std::getenv("LW_REBASELINE");
  if (rebase && std::string(rebase) == "1") {
    std::ofstream(expected, std::ios::binary) << r.Out;
    // The skip returns from the test, so a rewritten case shows as skipped and is not compared
    // with itself.
    GTEST_SKIP() << "rewrote " << expected.string() << ": read it before committing";
  }
  // Checked after the rewriting branch, so that a new case can get its first dump through
  // LW_REBASELINE=1.
  ASSERT_TRUE(fs::exists(expected)) << "no expected dump " << expected.string();
  const std::string want = lwtool::ReadFile(expected.string());
  if (r.Out != want)
    ADD_FAILURE() << "layout of " << html.filename().string() << " differs:\n"
                  << UnifiedDiff(expected, r.Out);
}

INSTANTIATE_TEST_SUITE_P(Data, LayoutCase, testing::ValuesIn(LayoutCases()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           // GoogleTest accepts only letters, digits and underscores here: "a-b"
                           // becomes "a_b". Names must also stay unique after this, so two stems
                           // may not differ in punctuation alone.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(LayoutCommand, HeaderNamesTheWidth) {
  const lwtool::TRunResult def = RunTool({"layout", "-"}, "<p>x</p>");
  EXPECT_EQ(def.Status, 0) << def.Err;
  EXPECT_EQ(def.Out.substr(0, def.Out.find('\n')), "# lumenweave-layout v1 width=800");
  const lwtool::TRunResult narrow = RunTool({"layout", "-", "--width", "320"}, "<p>x</p>");
  EXPECT_EQ(narrow.Status, 0) << narrow.Err;
  EXPECT_EQ(narrow.Out.substr(0, narrow.Out.find('\n')), "# lumenweave-layout v1 width=320");
  EXPECT_NE(narrow.Out.find("body block [0,0 320x600]"), std::string::npos) << narrow.Out;
}

TEST(LayoutCommand, BoxesAddMarginAndContentBoxes) {
  const lwtool::TRunResult r =
      RunTool({"layout", "-", "--boxes"},
              "<div style=\"margin: 5px; border: 1px solid; padding: 2px\"></div>");
  // The div is empty, so its height is its edges: 1+2+2+1 = 6, and 16 with the two 5 px margins.
  // The content box starts at 5+1+2 = 8.
  EXPECT_EQ(r.Status, 0) << r.Err;
  // 800 wide: margin box 800, border box 790, content box 784.
  EXPECT_NE(r.Out.find("div block [5,5 790x6] margin=[0,0 800x16] content=[8,8 784x0]"),
            std::string::npos)
      << r.Out;
}

TEST(LayoutCommand, EveryCommandTakesTheStandardsFlag) {
  const std::string html = "<p>x</p>";
  // body's 8 px margin collapses with the paragraph's 16; by the engine's own
  // rules the paragraph's 1.12em (18) stands alone.
  const lwtool::TRunResult std = RunTool({"layout", "-", "--standards"}, html);
  ASSERT_EQ(std.Status, 0) << std.Err;
  // The pattern stops after the width, 800 - 2 x 8 = 784, and leaves the line height open.
  EXPECT_NE(std.Out.find("  p block [8,16 784x"), std::string::npos) << std.Out;
  const lwtool::TRunResult def = RunTool({"layout", "-"}, html);
  EXPECT_NE(def.Out.find("  p block [0,18 800x"), std::string::npos) << def.Out;
  const std::string png = lwtool::TempPath("standards.png");
  const std::vector<std::vector<std::string>> others = {
      {"tree", "-", "--standards"},
      {"style", "-", "--standards"},
      {"render", "-", "--standards", "-o", png},
  };
  for (const std::vector<std::string>& args : others) {
    const lwtool::TRunResult r = RunTool(args, html);
    EXPECT_EQ(r.Status, 0) << args[0] << ": " << r.Err;
  }
  std::remove(png.c_str());
}

TEST(LayoutCommand, UsageAndInputErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Status 2 stands for a wrong command line, 1 for a correct one whose input cannot be read.
  const Case cases[] = {
      {{"layout"}, 2},
      {{"layout", "-", "--width"}, 2},
      {{"layout", "-", "--width", "wide"}, 2},
      {{"layout", "-", "--width", "0"}, 2},
      {{"layout", "-", "--bogus"}, 2},
      {{"layout", "a.html", "b.html"}, 2},
      {{"layout", "/nonexistent/lw_missing.html"}, 1},
  };
  for (const Case& c : cases) {
    const lwtool::TRunResult r = RunTool(c.args);
    EXPECT_EQ(r.Status, c.status) << c.args.back();
    EXPECT_NE(r.Err.find("lumenweave: "), std::string::npos) << c.args.back();
    // Errors must leave standard output empty.
    EXPECT_EQ(r.Out, "") << c.args.back();
  }
}

}  // namespace
