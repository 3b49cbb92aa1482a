// `lumenweave style`: the computed style of every element, checked against the
// expected dumps in tests/data/style, and the loading of linked sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace fs = std::filesystem;
using lwtool::RunTool;

namespace {

// Runs the style command on stored pages and on small sites written to a temporary folder, then
// reads the text dump and the warnings it returns. Stored pages are compared whole, with a line by
// line difference shown on failure. The site tests instead pick one element's values out of the
// dump, so they depend on a few properties and not on the full text. A site folder lives as long
// as its object, which must therefore outlast the tool runs that read it.
std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  // A final newline adds no empty line: "a\n" and "a" both give one line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The differing lines, marked - (expected) and + (actual), with their numbers.
std::string LineDiff(const std::string& Expected, const std::string& Actual) {
  const std::vector<std::string> e = SplitLines(Expected), a = SplitLines(Actual);
  std::ostringstream out;
  for (size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
    // A null pointer means that this side has run out of lines.
    const std::string* x = i < e.size() ? &e[i] : nullptr;
    const std::string* y = i < a.size() ? &a[i] : nullptr;
    if (x && y && *x == *y) continue;
    out << "@@ line " << i + 1 << "\n";
    if (x) out << "-" << *x << "\n";
    if (y) out << "+" << *y << "\n";
  }
  return out.str();
}

// A folder of its own for files that link to each other.
struct TTempFolder {
  TTempFolder() : Path(lwtool::TempPath("site")) { fs::create_directories(Path / "pages"); }
  // Runs however the test ends, so a failed check leaves no folder behind.
  ~TTempFolder() { fs::remove_all(Path); }
  // Name is relative to the site folder, and its subfolder must exist already because a file
  // stream creates none; only "pages" is made by the constructor.
  void Write(const std::string& Name, const std::string& Text) const {
    std::ofstream(Path / Name, std::ios::binary) << Text;
  }
  fs::path Path;
};

// The value lines of the element named Name in a dump (empty when absent).
std::string ValuesOf(const std::string& Dump, const std::string& Name) {
  const std::vector<std::string> lines = SplitLines(Dump);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t start = lines[i].find_first_not_of(' ');
    // The whole line after its indentation has to equal Name, so "p#a" does not match "p#a.x"; the
    // first match wins.
    if (start == std::string::npos || lines[i].substr(start) != Name) continue;
    std::string values;
    // Takes the four lines after the name, or fewer where the dump ends.
    for (size_t j = i + 1; j < lines.size() && j <= i + 4; ++j) values += lines[j] + "\n";
    return values;
  }
  return std::string();
}

}  // namespace

TEST(ToolStyle, DumpsMatchTheExpectedFiles) {
  int cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(LW_TEST_DATA_DIR "/style")) {
    if (entry.path().extension() != ".html") continue;
    ++cases;
    fs::path expectedPath = entry.path();
    expectedPath.replace_extension(".txt");
    const std::string expected = lwtool::ReadFile(expectedPath.string());
    const lwtool::TRunResult r = RunTool({"style", entry.path().string()});
    EXPECT_EQ(r.Status, 0) << entry.path();
    EXPECT_EQ(r.Err, "") << entry.path();
    // Comparing inside EXPECT_TRUE keeps both full dumps out of the message, which shows only the
    // differing lines.
    EXPECT_TRUE(r.Out == expected) << entry.path().filename() << " differs:\n"
                                   << LineDiff(expected, r.Out);
  }
  // Without this a folder holding no pages would pass with nothing compared.
  EXPECT_GE(cases, 2);
}

TEST(ToolStyle, LinkedSheetsStayInsideTheInputFolder) {
  TTempFolder site;
  site.Write("outside.css", "#o { color: red }");
  // The import follows a rule and must still be honoured: in the second run it is what turns p#o
  // red.
  site.Write("pages/local.css", "#l { color: red } @import \"../outside.css\";");
  site.Write("pages/doc.html",
             "<link rel=stylesheet href=\"local.css\"><link rel=stylesheet href=\"/etc/hostname\">"
             "<link rel=stylesheet href=\"missing.css\">"
             "<p id=l>l</p><p id=o>o</p><p id=d>d</p>"
             "<link rel=stylesheet href=\"data:text/css,%23d%20%7B%20color%3A%20red%20%7D\">");
  const std::string doc = (site.Path / "pages" / "doc.html").string();

  lwtool::TRunResult r = RunTool({"style", doc});
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(ValuesOf(r.Out, "p#l").find("color=#ff0000"), std::string::npos) << r.Out;
  EXPECT_NE(ValuesOf(r.Out, "p#d").find("color=#ff0000"), std::string::npos) << "data: URL";
  // Black is the colour p#o has without the outside sheet, so it shows that the refused rule was
  // not applied.
  EXPECT_NE(ValuesOf(r.Out, "p#o").find("color=#000000"), std::string::npos) << "refused";
  EXPECT_NE(r.Err.find("refused"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("'../outside.css'"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("'/etc/hostname'"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("cannot read 'missing.css'"), std::string::npos) << r.Err;

  r = RunTool({"style", "--allow-any-file", doc});
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(ValuesOf(r.Out, "p#o").find("color=#ff0000"), std::string::npos) << r.Out;
  // Only "refused" has to be gone, not the whole error text, since missing.css is still absent in
  // this run.
  EXPECT_EQ(r.Err.find("refused"), std::string::npos) << r.Err;
}

TEST(ToolStyle, UrlsInALinkedSheetResolveFromItsFolder) {
  TTempFolder site;
  // The sheets sit one folder below the document, so a URL left unresolved would lack the "css/"
  // that the checks look for.
  fs::create_directories(site.Path / "pages" / "css");
  site.Write("pages/css/site.css",
             "@import \"more.css\"; @import url(/etc/x.css);\n"
             "#a { background-image: url(img/dot.png) }\n"
             "#n { background-image: url('data:image/png;base64,AA==') }\n"
             "/* url(left/alone.png) */ #h { background-image: url(http://x/y.png) }");
  // The spaces inside url( ) are deliberate input; the dump is expected to show the address
  // without them.
  site.Write("pages/css/more.css", "#b { color: red } #c { background: url( \"deep/c.png\" ) }");
  site.Write("pages/doc.html",
             "<link rel=stylesheet href=\"css/site.css\">"
             "<p id=a>a</p><p id=b>b</p><p id=c>c</p><p id=n>n</p><p id=h>h</p>");
  const lwtool::TRunResult r = RunTool({"style", (site.Path / "pages" / "doc.html").string()});
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(ValuesOf(r.Out, "p#a").find("url(\"css/img/dot.png\")"), std::string::npos) << r.Out;
  EXPECT_NE(ValuesOf(r.Out, "p#b").find("color=#ff0000"), std::string::npos) << "import found";
  // An imported sheet's own URLs resolve from its folder too.
  EXPECT_NE(ValuesOf(r.Out, "p#c").find("url(\"css/deep/c.png\")"), std::string::npos) << r.Out;
  // Absolute paths, schemes and data: URLs stay as written.
  EXPECT_NE(ValuesOf(r.Out, "p#n").find("url(\"data:image/png"), std::string::npos) << r.Out;
  EXPECT_NE(ValuesOf(r.Out, "p#h").find("url(\"http://x/y.png\")"), std::string::npos) << r.Out;
  // The warning names the path without a "css/" in front, so the absolute import was left as
  // written.
  EXPECT_NE(r.Err.find("'/etc/x.css'"), std::string::npos) << r.Err;
}

TEST(ToolStyle, NamesTextRunsAndGeneratedContent) {
  const lwtool::TRunResult r =
      RunTool({"style", "-"},
              "<style>.n:before { content: \"* \" }</style>"
              "<div id=main class=\"page wide\"><p class=n>"
              "a \"quoted\" run that is longer than thirty characters</p>  <!-- c --></div>");
  EXPECT_EQ(r.Status, 0);
  // Each level indents by two spaces: the div has 2 and the text inside the paragraph 6, while
  // p::before stands at 4.
  EXPECT_NE(r.Out.find("\n  div#main.page.wide\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("\n    p::before \"* \"\n"), std::string::npos) << r.Out;
  // The run is cut after 30 characters, the last being the space after "longer". The quotes count
  // once each, as their backslashes are added for the dump only.
  EXPECT_NE(r.Out.find("\n      #text \"a \\\"quoted\\\" run that is longer \"\n"),
            std::string::npos)
      << r.Out;
  EXPECT_EQ(r.Out.find("#text \"  \""), std::string::npos) << "blank runs are left out";
  // The page has no other exclamation mark than the one opening its comment.
  EXPECT_EQ(r.Out.find("!"), std::string::npos) << "comments are left out";
  EXPECT_EQ(r.Out.rfind("# lumenweave-style v1\n", 0), 0u);
}

TEST(ToolStyle, UsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"style"}, {"style", "--bogus", "x.html"}, {"style", "a", "b"}}) {
    const lwtool::TRunResult r = RunTool(args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("usage: lumenweave style"), std::string::npos) << r.Err;
  }
  // The arguments are valid here, so the unreadable file gives 1 and not the 2 of a usage error.
  const lwtool::TRunResult r = RunTool({"style", "/nonexistent/x.html"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
}
