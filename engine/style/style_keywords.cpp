/*
 * Finds the enumeration value of a CSS keyword by joining prefix and keyword into a dash-free key
 * and scanning the names for the first equal one.
 */
#include "engine/style/style_keywords.h"

#include "utils/str_utils.h"

int32_t KeywordIndex(std::u16string_view Prefix, std::u16string_view Keyword,
                     std::span<const std::string_view> Names) {
  std::u16string key(Prefix);
  for (char16_t c : Keyword)
    if (c != u'-') key += AsciiLowerChar(c);
  for (size_t i = 0; i < Names.size(); ++i) {
    std::string_view n = Names[i];
    if (n.size() != key.size()) continue;
    bool same = true;
    // Both sides are lowered because the prefix entered the key unchanged.
    for (size_t k = 0; k < n.size() && same; ++k)
      same = AsciiLowerChar(static_cast<char16_t>(n[k])) == AsciiLowerChar(key[k]);
    if (same) return static_cast<int32_t>(i);
  }
  return -1;
}
