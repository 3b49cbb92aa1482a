// Reading a command's arguments: one FILE operand (or "-"), flags, and options
// followed by a value. Usage errors are reported the same way for every command.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tool_command.h"

struct TToolArgs {
  std::string File;
  std::set<std::string, std::less<>> Flags;
  std::map<std::string, std::string, std::less<>> Values;

  bool Has(std::string_view Flag) const { return Flags.count(Flag) > 0; }
  // The value given for Option, or null when it was not given.
  const std::string* Value(std::string_view Option) const {
    auto it = Values.find(Option);
    return it == Values.end() ? nullptr : &it->second;
  }
};

// Every command takes StandardsFlag: the document is laid out in standards
// mode (CSS 2.1 margin collapsing, browser default margins and line heights).
constexpr std::string_view StandardsFlag = "--standards";

// Reads Args into Out. Returns ToolExitOk, or ToolExitUsage after printing the
// usage error (unknown option, missing value, no FILE or a second one).
// StandardsFlag is accepted besides Flags.
int ReadToolArgs(const TToolCommand& Self, const std::vector<std::string>& Args,
                 std::initializer_list<std::string_view> Flags,
                 std::initializer_list<std::string_view> Valued, TToolArgs& Out);

// A whole positive number of pixels (at most six digits) given for Option, if
// any, into Value. Returns ToolExitOk or the usage error's status.
int ReadPixelsOption(const TToolCommand& Self, const TToolArgs& Args, std::string_view Option,
                     int32_t& Value);
