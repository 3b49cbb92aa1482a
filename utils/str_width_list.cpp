/*
 * Stores and looks up text widths; replacing a known key never clears the map, even when full.
 */
#include "utils/str_width_list.h"

void TStrWidthList::AddWidth(const std::u16string& s, float w) {
  if (s.size() > MaxKeyLength) return;
  if (fWidths.size() >= MaxEntries && !fWidths.contains(s)) fWidths.clear();
  fWidths[s] = w;
}

float TStrWidthList::GetWidth(const std::u16string& s) const {
  auto It = fWidths.find(s);
  return It == fWidths.end() ? -1.0f : It->second;
}
