// Pseudo-classes and sets of them (bit i stands for the value i).
#pragma once

#include <cstdint>
#include <initializer_list>

// The values serve as bit numbers in TCSSPseudoClasses and as indexes into the name table in
// css_selector.cpp, so a new one needs a name at the same place there and must stay below 16.
enum TCSSPseudoClass : uint8_t {
  pcNone,
  pcHover,
  pcActive,
  pcLink,
  pcVisited,
  pcFocus,
  pcBefore,
  pcAfter,
  pcFirstLetter,
  pcChecked,
  pcEmpty,
  pcFirstLine
};

// Derived from the last enumerator: a value added after pcFirstLine must take its place here.
constexpr int32_t PseudoClassCount = pcFirstLine + 1;

// A 16-bit set of TCSSPseudoClass values.
struct TCSSPseudoClasses {
  // pcNone has a bit of its own (bit 0), so a set holding just pcNone is not empty.
  uint16_t Bits = 0;

  constexpr TCSSPseudoClasses() = default;
  constexpr TCSSPseudoClasses(std::initializer_list<TCSSPseudoClass> Items) {
    for (TCSSPseudoClass p : Items) Include(p);
  }
  static constexpr TCSSPseudoClasses FromBits(uint16_t B) {
    TCSSPseudoClasses s;
    s.Bits = B;
    return s;
  }

  constexpr bool Contains(TCSSPseudoClass p) const { return (Bits >> p) & 1; }
  constexpr void Include(TCSSPseudoClass p) { Bits = static_cast<uint16_t>(Bits | (1u << p)); }
  constexpr void Exclude(TCSSPseudoClass p) { Bits = static_cast<uint16_t>(Bits & ~(1u << p)); }
  constexpr bool IsEmpty() const { return Bits == 0; }
  // True when every member of Sub is in this set.
  constexpr bool ContainsAll(TCSSPseudoClasses Sub) const { return (Sub.Bits & ~Bits) == 0; }

  // Union, difference and intersection are written +, - and *; each returns a new set and leaves
  // its operands alone.
  friend constexpr TCSSPseudoClasses operator+(TCSSPseudoClasses a, TCSSPseudoClasses b) {
    return FromBits(static_cast<uint16_t>(a.Bits | b.Bits));
  }
  friend constexpr TCSSPseudoClasses operator-(TCSSPseudoClasses a, TCSSPseudoClasses b) {
    return FromBits(static_cast<uint16_t>(a.Bits & ~b.Bits));
  }
  friend constexpr TCSSPseudoClasses operator*(TCSSPseudoClasses a, TCSSPseudoClasses b) {
    return FromBits(static_cast<uint16_t>(a.Bits & b.Bits));
  }
  friend constexpr bool operator==(TCSSPseudoClasses a, TCSSPseudoClasses b) = default;
};
