// Cache of measured text widths, one per font, keyed by the exact string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class TStrWidthList {
 public:
  void AddWidth(const std::u16string& s, float w);  // stores or replaces
  float GetWidth(const std::u16string& s) const;    // -1 when absent
  int32_t Count() const { return static_cast<int32_t>(fWidths.size()); }
  void Clear() { fWidths.clear(); }

 private:
  std::unordered_map<std::u16string, float> fWidths;
};
