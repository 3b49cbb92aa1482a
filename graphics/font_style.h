// Font descriptors: family, size and style of a platform font.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// Set of TFontStyle in one byte, bit i = value i (bold 1, italic 2, underline 4,
// strike-out 8).
struct TFontStyles {
  uint8_t Bits = 0;

  constexpr TFontStyles() = default;
  constexpr explicit TFontStyles(uint8_t ABits) : Bits(ABits) {}
  constexpr TFontStyles(std::initializer_list<TFontStyle> Styles) {
    for (TFontStyle s : Styles) Include(s);
  }
  constexpr bool Contains(TFontStyle s) const { return (Bits >> s) & 1u; }
  constexpr void Include(TFontStyle s) { Bits = static_cast<uint8_t>(Bits | (1u << s)); }
  constexpr void Exclude(TFontStyle s) { Bits = static_cast<uint8_t>(Bits & ~(1u << s)); }
  constexpr bool Empty() const { return Bits == 0; }
  friend constexpr bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

// A platform font: the family as given to the font system, the size in canvas
// units (pixels) and the style.
struct TFont {
  std::u16string Family;
  float Size = 0;
  TFontStyles Style;
  friend bool operator==(const TFont&, const TFont&) = default;
};
