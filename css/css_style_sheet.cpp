#include "css/css_style_sheet.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "utils/str_utils.h"

namespace {

// FNV-1a over the key's ASCII-lowered characters.
uint32_t KeyHash(std::u16string_view Key) {
  uint32_t h = 2166136261u;
  for (char16_t c : Key) h = (h ^ AsciiLowerChar(c)) * 16777619u;
  return h;
}

bool SameKey(std::u16string_view Key, const std::u16string& Lower) {
  if (Key.size() != Lower.size()) return false;
  for (size_t i = 0; i < Key.size(); ++i)
    if (AsciiLowerChar(Key[i]) != Lower[i]) return false;
  return true;
}

}  // namespace

size_t TCSSStyleMap::SlotOf(std::u16string_view Key, uint32_t Hash) const {
  const size_t mask = fSlots.size() - 1;
  for (size_t i = Hash & mask;; i = (i + 1) & mask) {
    const uint64_t slot = fSlots[i];
    if (slot == 0) return i;
    if (static_cast<uint32_t>(slot >> 32) == Hash &&
        SameKey(Key, fLists[static_cast<uint32_t>(slot) - 1]->Key))
      return i;
  }
}

void TCSSStyleMap::AddSelector(std::u16string_view Key, TCSSSelector* SL) {
  // Kept at most half full, so probes stay short and an empty slot is always found.
  if (2 * (fLists.size() + 1) > fSlots.size()) {
    const std::vector<uint64_t> old =
        std::exchange(fSlots, std::vector<uint64_t>(std::max<size_t>(16, 2 * fSlots.size()), 0));
    const size_t mask = fSlots.size() - 1;
    for (uint64_t slot : old) {
      if (slot == 0) continue;
      size_t i = (slot >> 32) & mask;
      while (fSlots[i] != 0) i = (i + 1) & mask;
      fSlots[i] = slot;
    }
  }
  const uint32_t hash = KeyHash(Key);
  const size_t at = SlotOf(Key, hash);
  if (fSlots[at] == 0) {
    fLists.push_back(std::make_unique<TKeyed>());
    fLists.back()->Key = AsciiLower(Key);
    fSlots[at] = uint64_t{hash} << 32 | fLists.size();
  }
  // Every key, "*" included, simply collects its selectors in order: each
  // universal rule keeps its own chain, weight and !important flags.
  fLists[static_cast<uint32_t>(fSlots[at]) - 1]->List.Add(SL);
}

TCSSSelectors* TCSSStyleMap::FindList(const std::u16string& Key) const {
  if (fSlots.empty()) return nullptr;
  const uint64_t slot = fSlots[SlotOf(Key, KeyHash(Key))];
  return slot == 0 ? nullptr : &fLists[static_cast<uint32_t>(slot) - 1]->List;
}

void TCSSStyleSheet::IndexSelector(TCSSSelector* s) {
  if (s->PseudoCount >= 1)
    Pseudo.AddSelector(IntToStr(s->FirstPseudo), s);
  else if (!s->ID().empty())
    Ids.AddSelector(s->ID(), s);
  else if (s->ClassCount() > 0)
    Classes.AddSelector(s->Class(0), s);
  else if (!s->Tag().empty())
    Tags.AddSelector(s->Tag(), s);
  else
    Tags.AddSelector(u"*",
                     s);  // only conditions ("[href]", ":first-child"): tried on every element
}

void TCSSStyleSheet::Parse(const std::u16string& s, int64_t SetWeight, uint8_t Media) {
  bool blank = true;
  for (char16_t c : s)
    if (c > 32) {
      blank = false;
      break;
    }
  if (blank) return;

  // Small texts (style attributes, a few rules) stay on the heap: an arena's
  // first block would outweigh them.
  constexpr size_t ArenaFrom = 4096;
  std::optional<TArenaScope> scope;
  if (s.size() >= ArenaFrom) {
    if (!fArena) fArena = std::make_unique<TArena>();
    scope.emplace(*fArena);
  }
  TCSSParser parser(s, true);
  while (parser.NextSection()) {
    std::unique_ptr<TCSSSection> section = std::move(parser.Section);
    if (section->Values.empty()) continue;  // freed here
    section->Media &= Media;
    for (int32_t i = 0; i < section->Selectors.Count(); ++i) {
      TCSSSelector* sel = section->Selectors.GetSelector(i);
      sel->Weight = SetWeight == -1 ? sel->CalcWeight() : static_cast<uint32_t>(SetWeight);
      IndexSelector(sel);
    }
    fSections.Add(section.release());
  }
  for (const TCSSImport& imp : parser.Imports) {
    Imports().push_back(imp.URI.Name);
    fImportMedia.push_back(imp.MediaSet & Media);
  }
}

void TCSSStyleSheet::Assign(const TCSSStyleSheet& Source) {
  for (int32_t k = 0; k < Source.SectionCount(); ++k) {
    const TCSSSection* section = Source.GetSection(k);
    for (int32_t i = 0; i < section->Selectors.Count(); ++i)
      IndexSelector(section->Selectors.GetSelector(i));
  }
}

uint8_t TCSSStyleSheet::ImportMedia(size_t Index) const {
  // A URL added to the list by hand applies everywhere.
  return Index < fImportMedia.size() ? fImportMedia[Index] : MediaAll;
}

std::vector<std::u16string>& TCSSStyleSheet::Imports() {
  if (!fImports) fImports = std::make_unique<std::vector<std::u16string>>();
  return *fImports;
}
