/*
 * Sorts a command's words into flags, option values and the single FILE operand, in one pass from
 * left to right. The first bad word ends the pass with a printed usage error, and Out then keeps
 * what was read before it. ReadPixelsOption runs afterwards on the collected values and turns one
 * of them into a number.
 */
#include "tools/tool_args.h"

#include <algorithm>
#include <cstdlib>

int ReadToolArgs(const TToolCommand& Self, const std::vector<std::string>& Args,
                 std::initializer_list<std::string_view> Flags,
                 std::initializer_list<std::string_view> Valued, TToolArgs& Out) {
  bool haveFile = false;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    if (arg == StandardsFlag || std::find(Flags.begin(), Flags.end(), arg) != Flags.end()) {
      Out.Flags.insert(arg);
    } else if (std::find(Valued.begin(), Valued.end(), arg) != Valued.end()) {
      if (i + 1 >= Args.size()) return ToolUsageError(&Self, arg + " needs a value");
      // The next word is taken whatever it looks like, even with a leading dash, and skipped by
      // the loop. A repeated option keeps its last value.
      Out.Values[arg] = Args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return ToolUsageError(&Self, "unknown option '" + arg + "'");
    } else if (haveFile) {
      return ToolUsageError(&Self, "unexpected argument '" + arg + "'");
    } else {
      Out.File = arg;
      haveFile = true;
    }
  }
  if (!haveFile) return ToolUsageError(&Self, "missing FILE argument");
  return ToolExitOk;
}

int ReadPixelsOption(const TToolCommand& Self, const TToolArgs& Args, std::string_view Option,
                     int32_t& Value) {
  const std::string* text = Args.Value(Option);
  // Value is left alone when the option is absent, so the caller's default stands.
  if (!text) return ToolExitOk;
  const bool digits =
      !text->empty() && text->size() <= 6 &&
      std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
  // Six digits reach 999999 at most, so atoi cannot overflow. Text that fails the digit test
  // becomes 0 and is rejected together with a real "0".
  const int32_t n = digits ? std::atoi(text->c_str()) : 0;
  if (n <= 0)
    return ToolUsageError(&Self, "bad " + std::string(Option.substr(2)) + " '" + *text + "'");
  Value = n;
  return ToolExitOk;
}
