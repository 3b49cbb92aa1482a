// Custom properties ("--name: value") and the var() references that read them.
// Values stay token lists; a reference is replaced by the tokens of the
// property in effect for the element (or by its fallback) before the
// declaration is decoded like any other.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "css/css_token.h"

class TCustomProperties {
 public:
  // The tokens of property Name ("--fg", case-sensitive), or null.
  const TCSSTokens* Find(const std::u16string& Name) const;
  void Set(const std::u16string& Name, TCSSTokens Value) { fValues[Name] = std::move(Value); }

 private:
  std::unordered_map<std::u16string, TCSSTokens> fValues;
};

// "--" and at least one more character.
bool IsCustomPropertyName(const std::u16string& Name);

// Value with every var(--name) or var(--name, fallback) replaced. False when a
// reference names no property and has no fallback, or nesting runs too deep
// (a cycle): the declaration is then invalid and must be dropped.
bool SubstituteVars(const TCSSTokens& Value, const TCustomProperties* Props, TCSSTokens& Out);
