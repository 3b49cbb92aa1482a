// Runs the built `lumenweave` binary and checks its output and exit status.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/tool_runner.h"

namespace {

using lwtool::RunTool;
using lwtool::TempPath;
using lwtool::TRunResult;

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int Lines(const std::string& Text) {
  int n = 0;
  for (char c : Text) n += c == '\n';
  return n;
}

}  // namespace

TEST(ToolTree, WritesTheParsedTreeBack) {
  struct Case {
    const char* html;
    const char* markup;
  };
  // An unclosed p ends with its div, the stray </i> is dropped while b stays open, and a leading
  // byte order mark vanishes. Entities come back as UTF-8 characters, except &lt;, which must stay
  // escaped or it would read as markup. Empty input still gives the final newline.
  const Case cases[] = {
      {"<div><p>x</div>y", "<div><p>x</p></div>y\n"},
      {"<b>x</i>y</b>", "<b>xy</b>\n"},
      {"<br>text", "<br/>text\n"},
      {"<!DOCTYPE html><HTML><body class=a>caf\xC3\xA9 &euro;&nbsp;1 &lt;</body></html>\n",
       // The document plays body; the body element survives as xbody.
       "<xbody>caf\xC3\xA9 \xE2\x82\xAC\xC2\xA0"
       "1 &lt;</xbody>\n"},
      {"\xEF\xBB\xBF<p>bom", "<p>bom</p>\n"},
      {"", "\n"},
  };
  for (const Case& c : cases) {
    const TRunResult r = RunTool({"tree", "-"}, c.html);
    EXPECT_EQ(r.Status, 0) << c.html;
    EXPECT_EQ(r.Out, c.markup);
    EXPECT_EQ(r.Err, "");
  }
}

TEST(ToolTree, ReadsAFile) {
  const std::string path = TempPath("doc.html");
  std::ofstream(path, std::ios::binary) << "<ul><li>a<li>b</ul>";
  const TRunResult r = RunTool({"tree", path});
  // The tool has exited by now, so the file can go before the checks run.
  std::remove(path.c_str());
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "<ul><li>a</li><li>b</li></ul>\n");
}

TEST(ToolTree, UnreadableInputFailsWithOneLine) {
  // A missing file fails on opening. The root folder can be opened for reading on POSIX systems
  // and fails only when read, so both steps have to report the path.
  for (const std::string& path : {std::string("/nonexistent/x.html"), std::string("/")}) {
    const TRunResult r = RunTool({"tree", path});
    EXPECT_EQ(r.Status, 1) << path;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(Lines(r.Err), 1) << r.Err;
    EXPECT_NE(r.Err.find(path), std::string::npos) << r.Err;
  }
}

TEST(ToolTree, UsageErrors) {
  // No command, an unknown command, no file, an unknown option and one file too many. These give
  // status 2, apart from the 1 used for input that cannot be read.
  const std::vector<std::vector<std::string>> calls = {
      {}, {"frobnicate", "x.html"}, {"tree"}, {"tree", "--bogus", "x.html"}, {"tree", "a", "b"}};
  for (const auto& args : calls) {
    const TRunResult r = RunTool(args);
    EXPECT_EQ(r.Status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("usage: lumenweave"), std::string::npos) << r.Err;
  }
  // Help that was asked for is a success: the text goes to standard output, while the usage errors
  // above leave that stream empty.
  const TRunResult help = RunTool({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("lumenweave tree FILE.html"), std::string::npos);
}

TEST(Tool, VersionAndHelpForEveryCommand) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--version"}, {"render", "--version"}}) {
    const TRunResult r = RunTool(args);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "lumenweave " LW_VERSION "\n");
    EXPECT_EQ(r.Err, "");
  }
  // Help wins over whatever else is on the line, even arguments that would be
  // a usage error.
  for (const char* name : {"tree", "style", "layout", "render"}) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{name, "--help"},
                                               {name, "x.html", "-h"},
                                               {name, "--bogus", "--help"},
                                               {"help", name}}) {
      const TRunResult r = RunTool(args);
      // Each row has at least two arguments, so args[1] exists.
      SCOPED_TRACE(args[0] + " " + args[1]);
      EXPECT_EQ(r.Status, 0);
      // Searching backwards from position 0 can match only there, which makes this a test for the
      // prefix.
      EXPECT_EQ(r.Out.rfind(std::string("usage: lumenweave ") + name + " FILE", 0), 0u) << r.Out;
      EXPECT_NE(r.Out.find("Exit status"), std::string::npos);
      EXPECT_EQ(r.Err, "");
    }
  }
  const TRunResult unknown = RunTool({"help", "frobnicate"});
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_NE(unknown.Err.find("unknown command 'frobnicate'"), std::string::npos);
}

TEST(Tool, FailuresNameTheFileAndTheReason) {
  const TRunResult unreadable = RunTool({"layout", "/nonexistent/x.html"});
  EXPECT_EQ(unreadable.Status, 1);
  // The whole message is compared, so the reason has to be the system's text for a missing file.
  EXPECT_EQ(unreadable.Err,
            "lumenweave: cannot read '/nonexistent/x.html': No such file or directory\n");
  const TRunResult unwritable = RunTool({"render", "-", "-o", "/nonexistent/x.png"}, "<p>x");
  EXPECT_EQ(unwritable.Status, 1);
  EXPECT_EQ(unwritable.Err.rfind("lumenweave: cannot write '/nonexistent/x.png': ", 0), 0u)
      << unwritable.Err;
  // The reason for a failed write is left open. The message must only be longer than the same line
  // with an empty reason.
  EXPECT_GT(unwritable.Err.size(),
            std::string("lumenweave: cannot write '/nonexistent/x.png': \n").size());
}
