// The table of HTML named character references.
#pragma once

#include <cstddef>
#include <string_view>

struct TNamedEntity {
  const char* Name;  // with its ';' where the name needs one
  char32_t First;
  char32_t Second;  // 0 for the references that stand for one character
};

// The longest name, ';' included ("CounterClockwiseContourIntegral;").
constexpr size_t MaxEntityNameLength = 32;

// The reference named exactly Name (give the ';' when the text has one), or null.
const TNamedEntity* FindNamedEntity(std::u16string_view Name);
