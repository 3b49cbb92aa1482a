// Fonts of one surface, shared by every text run that asks for the same family,
// size and style.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "graphics/font_style.h"
#include "graphics/html_font.h"

class TSurface;

class TFontCache {
 public:
  explicit TFontCache(TSurface* ASurface) : Surface(ASurface) {}
  TFontCache(const TFontCache&) = delete;
  TFontCache& operator=(const TFontCache&) = delete;

  TSurface* Surface;  // the owning surface

  // The cached font for (FontName, Size, Style); on a miss a new font for the
  // surface, set to those values. FontName is keyed as given (an empty name is a
  // key of its own, although the font's family becomes "Arial").
  TGPHtmlFont* GetFont(const std::u16string& FontName, int32_t Size, TFontStyles Style);
  int32_t Count() const { return static_cast<int32_t>(fFonts.size()); }
  // "family|size|style": a 13-pixel bold Arial is "Arial|13|1".
  static std::u16string Key(const std::u16string& FontName, int32_t Size, TFontStyles Style);

 private:
  // The key's three parts as they are, so a look-up (one per text run and
  // layout) builds no string.
  struct TKeyView {
    std::u16string_view Family;
    int32_t Size;
    uint8_t Style;
  };
  struct TKey {
    std::u16string Family;
    int32_t Size;
    uint8_t Style;
    operator TKeyView() const { return {Family, Size, Style}; }
  };
  struct THash {
    using is_transparent = void;
    size_t operator()(const TKeyView& K) const {
      return std::hash<std::u16string_view>()(K.Family) ^
             (static_cast<size_t>(K.Size) << 8 | K.Style) * 0x9E3779B97F4A7C15ull;
    }
  };
  struct TEqual {
    using is_transparent = void;
    bool operator()(const TKeyView& a, const TKeyView& b) const {
      return a.Size == b.Size && a.Style == b.Style && a.Family == b.Family;
    }
  };
  std::unordered_map<TKey, std::unique_ptr<TGPHtmlFont>, THash, TEqual> fFonts;
};
