// lumenweave: the command-line front end of the engine. The first argument names
// a command from the command table (see tool_command.h); the command reads the
// rest.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/tool_command.h"

// The vector is a static inside the function, so it is built on the first call. Registrars are
// static objects spread over several source files, and the language sets no order between their
// constructors. A plain global vector might still be unbuilt when the first of them pushes its
// command.
std::vector<TToolCommand>& ToolCommands() {
  static std::vector<TToolCommand> commands;
  return commands;
}

// Scans in registration order, so the first of two commands with the same name wins. The result
// points into the vector and would dangle if a later registration made it grow; registrars run as
// static initializers, ahead of the lookups in main.
const TToolCommand* FindToolCommand(const std::string& Name) {
  for (const TToolCommand& c : ToolCommands())
    if (Name == c.Name) return &c;
  return nullptr;
}

namespace {

std::string CommandNames() {
  std::string names;
  for (const TToolCommand& c : ToolCommands()) {
    // The separator goes in front of every name but the first, so a table holding one command
    // yields just its name.
    if (!names.empty()) names += ", ";
    names += c.Name;
  }
  return names;
}

void PrintUsageLine(std::FILE* Out) {
  std::fprintf(Out, "usage: lumenweave COMMAND ARGS... (commands: %s; lumenweave --help)\n",
               CommandNames().c_str());
}

constexpr const char* ExitStatusHelp =
    "FILE may be - for standard input. Exit status: 0 on success, 1 when the input\n"
    "cannot be read or the output cannot be written (the message on standard error\n"
    "names the file and the reason), 2 for a usage error. Markup is never an error.\n";

void PrintHelp() {
  std::printf("usage: lumenweave COMMAND ARGS...\n\ncommands:\n");
  for (const TToolCommand& c : ToolCommands())
    std::printf("  lumenweave %s %s\n      %s\n", c.Name, c.Usage, c.Help);
  std::printf(
      "\nlumenweave COMMAND --help describes one command; lumenweave --version prints\n"
      "the version.\n\n%s",
      ExitStatusHelp);
}

void PrintCommandHelp(const TToolCommand& Command) {
  std::printf("usage: lumenweave %s %s\n\n%s\n\n%s", Command.Name, Command.Usage, Command.Help,
              ExitStatusHelp);
}

void PrintVersion() {
  std::printf("lumenweave %s\n", LW_VERSION);
}

bool IsHelp(const std::string& Arg) {
  return Arg == "--help" || Arg == "-h";
}

}  // namespace

// A null Command means the error came before a command was known; the general usage line with the
// list of command names is then printed instead.
int ToolUsageError(const TToolCommand* Command, const std::string& Message) {
  std::fprintf(stderr, "lumenweave: %s\n", Message.c_str());
  if (Command)
    std::fprintf(stderr, "usage: lumenweave %s %s\n", Command->Name, Command->Usage);
  else
    PrintUsageLine(stderr);
  return ToolExitUsage;
}

int ToolFailure(const std::string& Message) {
  std::fprintf(stderr, "lumenweave: %s\n", Message.c_str());
  return ToolExitFailure;
}

// Reads errno as it stands, so call it straight after the failed write; a library call in between
// may replace the reason.
int ToolOutputFailure() {
  return ToolFailure(std::string("cannot write to standard output: ") + std::strerror(errno));
}

int main(int argc, char** argv) {
  if (argc < 2) return ToolUsageError(nullptr, "no command given");
  const std::string name = argv[1];
  // With argc at least 2, argv + 2 is at most argv + argc, so a lone command name gives an empty
  // list.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (name == "--version") {
    PrintVersion();
    return ToolExitOk;
  }
  // "lumenweave help render" reads as "lumenweave render --help".
  if (name == "help" && args.size() == 1) {
    if (const TToolCommand* command = FindToolCommand(args[0])) {
      PrintCommandHelp(*command);
      return ToolExitOk;
    }
    return ToolUsageError(nullptr, "unknown command '" + args[0] + "'");
  }
  // A bare "help", or "help" followed by two or more words, ends up here and gets the general
  // text.
  if (IsHelp(name) || name == "help") {
    PrintHelp();
    return ToolExitOk;
  }
  const TToolCommand* command = FindToolCommand(name);
  if (!command) return ToolUsageError(nullptr, "unknown command '" + name + "'");
  // Asked anywhere among a command's arguments, as most tools do; they win
  // over every other argument, so a half-typed command line still gets help.
  if (std::any_of(args.begin(), args.end(), IsHelp)) {
    PrintCommandHelp(*command);
    return ToolExitOk;
  }
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    PrintVersion();
    return ToolExitOk;
  }
  // The command receives its own table entry so that the usage errors it reports can show its
  // usage line.
  return command->Run(*command, args);
}
