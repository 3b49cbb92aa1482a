// Runs the built `lumenweave` binary with arguments and standard input, and
// collects its exit status and output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable. RunTool passes it on so that the child
// inherits this process's environment.
extern char** environ;

namespace lwtool {

struct TRunResult {
  // Stays -1 when the spawn fails or a signal ends the child. Exit codes run from 0 to 255, so the
  // two cannot be confused.
  int Status = -1;
  std::string Out, Err;
};

inline std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A path in the temporary folder unique to this process.
inline std::string TempPath(const std::string& Name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/lw_doc_tool_test_" + std::to_string(getpid()) + "_" +
         Name;
}

// The child's streams are files, not pipes, so large output cannot block it while this side only
// waits. The file names are fixed per process, so two calls must not overlap.
inline TRunResult RunTool(const std::vector<std::string>& Args, const std::string& Input = "") {
  const std::string in = TempPath("in"), out = TempPath("out"), err = TempPath("err");
  // The unnamed stream dies at the end of this statement, which flushes and closes the file before
  // the child opens it.
  std::ofstream(in, std::ios::binary) << Input;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string tool = LW_TOOL_PATH;
  // argv takes mutable pointers, hence a copy that must not be resized once they are stored.
  std::vector<std::string> args = Args;
  std::vector<char*> argv{tool.data()};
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

}  // namespace lwtool
