// Cache of measured text widths, one per font, keyed by the exact string.
// Bounded: a huge text run would otherwise keep every word and line chunk it
// ever measured, many times the text's own size. Long strings are not kept
// (each is measured once per layout anyway), and a full cache starts afresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class TStrWidthList {
 public:
  static constexpr size_t MaxKeyLength = 256;  // longer strings are not stored
  static constexpr size_t MaxEntries = 4096;   // reaching it clears the cache

  void AddWidth(const std::u16string& s, float w);  // stores or replaces, within the bounds
  float GetWidth(const std::u16string& s) const;    // -1 when absent
  int32_t Count() const { return static_cast<int32_t>(fWidths.size()); }
  void Clear() { fWidths.clear(); }

 private:
  std::unordered_map<std::u16string, float> fWidths;
};
