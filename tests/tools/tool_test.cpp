// Runs the built `lumenweave` binary and checks its output and exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TRunResult {
  int Status = -1;
  std::string Out, Err;
};

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string TempPath(const std::string& Name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/lw_tool_test_" + std::to_string(getpid()) + "_" + Name;
}

// Runs the tool with Args, feeding Input on standard input.
TRunResult RunTool(const std::vector<std::string>& Args, const std::string& Input = "") {
  const std::string in = TempPath("in"), out = TempPath("out"), err = TempPath("err");
  std::ofstream(in, std::ios::binary) << Input;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  std::string tool = LW_TOOL_PATH;
  argv.push_back(tool.data());
  std::vector<std::string> args = Args;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  TRunResult result;
  pid_t pid;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.Out = ReadFile(out);
  result.Err = ReadFile(err);
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(err.c_str());
  return result;
}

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
  std::remove(path.c_str());
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "<ul><li>a</li><li>b</li></ul>\n");
}

TEST(ToolTree, UnreadableInputFailsWithOneLine) {
  for (const std::string& path : {std::string("/nonexistent/x.html"), std::string("/")}) {
    const TRunResult r = RunTool({"tree", path});
    EXPECT_EQ(r.Status, 1) << path;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(Lines(r.Err), 1) << r.Err;
    EXPECT_NE(r.Err.find(path), std::string::npos) << r.Err;
  }
}

TEST(ToolTree, UsageErrors) {
  const std::vector<std::vector<std::string>> calls = {
      {}, {"frobnicate", "x.html"}, {"tree"}, {"tree", "--bogus", "x.html"}, {"tree", "a", "b"}};
  for (const auto& args : calls) {
    const TRunResult r = RunTool(args);
    EXPECT_EQ(r.Status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("usage: lumenweave"), std::string::npos) << r.Err;
  }
  const TRunResult help = RunTool({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("lumenweave tree FILE.html"), std::string::npos);
}
