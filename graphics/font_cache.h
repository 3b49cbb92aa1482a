// Fonts of one surface, shared by every text run that asks for the same family,
// size and style.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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
  std::unordered_map<std::u16string, std::unique_ptr<TGPHtmlFont>> fFonts;
};
