// lumenweave: the command-line front end of the engine. The first argument names
// a command from the command table (see tool_command.h); the command reads the
// rest.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/tool_command.h"

std::vector<TToolCommand>& ToolCommands() {
  static std::vector<TToolCommand> commands;
  return commands;
}

const TToolCommand* FindToolCommand(const std::string& Name) {
  for (const TToolCommand& c : ToolCommands())
    if (Name == c.Name) return &c;
  return nullptr;
}

namespace {

std::string CommandNames() {
  std::string names;
  for (const TToolCommand& c : ToolCommands()) {
    if (!names.empty()) names += ", ";
    names += c.Name;
  }
  return names;
}

void PrintUsageLine(std::FILE* Out) {
  std::fprintf(Out, "usage: lumenweave COMMAND ARGS... (commands: %s; lumenweave --help)\n",
               CommandNames().c_str());
}

void PrintHelp() {
  std::printf("usage: lumenweave COMMAND ARGS...\n\ncommands:\n");
  for (const TToolCommand& c : ToolCommands())
    std::printf("  lumenweave %s %s\n      %s\n", c.Name, c.Usage, c.Help);
  std::printf(
      "\nFILE may be - for standard input. Exit status: 0 on success, 1 when the input\n"
      "cannot be read or the output cannot be written, 2 for a usage error.\n");
}

}  // namespace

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

int main(int argc, char** argv) {
  if (argc < 2) return ToolUsageError(nullptr, "no command given");
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintHelp();
    return ToolExitOk;
  }
  const TToolCommand* command = FindToolCommand(name);
  if (!command) return ToolUsageError(nullptr, "unknown command '" + name + "'");
  return command->Run(*command, std::vector<std::string>(argv + 2, argv + argc));
}
