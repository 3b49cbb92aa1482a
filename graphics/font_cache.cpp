/*
 * Finds or creates the font for a family, size and style; the map keeps ownership of what it
 * returns.
 */
#include "graphics/font_cache.h"

#include "utils/str_utils.h"

std::u16string TFontCache::Key(const std::u16string& FontName, int32_t Size, TFontStyles Style) {
  return FontName + u"|" + IntToStr(Size) + u"|" + IntToStr(Style.Bits);
}

TGPHtmlFont* TFontCache::GetFont(const std::u16string& FontName, int32_t Size, TFontStyles Style) {
  auto it = fFonts.find(TKeyView{FontName, Size, Style.Bits});
  if (it != fFonts.end()) return it->second.get();
  auto F = std::make_unique<TGPHtmlFont>(Surface);
  F->SetFont(FontName, static_cast<float>(Size), Style);
  // Taken before the move empties F; the font's address survives later rehashing of the map.
  TGPHtmlFont* Result = F.get();
  fFonts.emplace(TKey{FontName, Size, Style.Bits}, std::move(F));
  return Result;
}
