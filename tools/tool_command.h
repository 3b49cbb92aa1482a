// The command table of the `lumenweave` tool. Each command lives in its own
// tools/cmd_<name>.cpp and registers itself with LW_TOOL_COMMAND, so adding one
// never touches main.
#pragma once

#include <string>
#include <vector>

struct TToolCommand {
  const char* Name;   // e.g. "tree"
  const char* Usage;  // arguments after the name, e.g. "FILE.html"
  const char* Help;   // one line describing the command
  // Args are the arguments after the command name. Returns the exit status.
  int (*Run)(const TToolCommand& Self, const std::vector<std::string>& Args);
};

// Every registered command, in registration order.
std::vector<TToolCommand>& ToolCommands();
const TToolCommand* FindToolCommand(const std::string& Name);

struct TToolCommandRegistrar {
  explicit TToolCommandRegistrar(const TToolCommand& Command) { ToolCommands().push_back(Command); }
};

#define LW_TOOL_COMMAND(Ident, Name, Usage, Help, Run) \
  static const TToolCommandRegistrar Ident##Registrar({Name, Usage, Help, Run})

// Exit statuses shared by every command.
constexpr int ToolExitOk = 0;
constexpr int ToolExitFailure = 1;  // unreadable input, unwritable output
constexpr int ToolExitUsage = 2;

// Prints "lumenweave: Message" and the command's usage line on standard error and
// returns ToolExitUsage.
int ToolUsageError(const TToolCommand* Command, const std::string& Message);
// Prints "lumenweave: Message" on standard error and returns ToolExitFailure.
int ToolFailure(const std::string& Message);
// ToolFailure for a failed write to standard output, with errno's reason.
int ToolOutputFailure();
