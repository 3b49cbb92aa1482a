/*
 * Turns CSS text into owned sections and files each selector in one of four maps. Parse takes
 * sections from the parser, sets media and weights, then indexes the selectors; the maps hold
 * plain pointers, so the sections must live as long as the maps are used. Assign indexes another
 * sheet's selectors without taking over its sections.
 */
#include "css/css_style_sheet.h"

#include "utils/str_utils.h"

void TCSSStyleMap::AddSelector(const std::u16string& Key, TCSSSelector* SL) {
  const std::u16string key = AsciiLower(Key);
  auto it = fIndex.find(key);
  if (it == fIndex.end()) {
    // The index is the list count before the push, which is the new list's place.
    it = fIndex.emplace(key, fLists.size()).first;
    fLists.push_back(std::make_unique<TCSSSelectors>(false));
  }
  // Every key, "*" included, simply collects its selectors in order: each
  // universal rule keeps its own chain, weight and !important flags.
  fLists[it->second]->Add(SL);
}

TCSSSelectors* TCSSStyleMap::FindList(const std::u16string& Key) const {
  const auto it = fIndex.find(AsciiLower(Key));
  return it == fIndex.end() ? nullptr : fLists[it->second].get();
}

// The order of the tests decides the single map a selector goes to: "a#x:hover" is filed in Pseudo
// under "1", not under its id. PseudoCount covers only state classes, so "li:first-child" goes to
// Tags.
void TCSSStyleSheet::IndexSelector(TCSSSelector* s) {
  if (s->PseudoCount >= 1)
    Pseudo.AddSelector(IntToStr(s->FirstPseudo), s);
  else if (!s->ID.empty())
    Ids.AddSelector(s->ID, s);
  else if (!s->Classes.empty())
    Classes.AddSelector(s->Classes[0], s);
  else if (!s->Tag.empty())
    Tags.AddSelector(s->Tag, s);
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

  TCSSParser parser(s, true);
  while (parser.NextSection()) {
    std::unique_ptr<TCSSSection> section = std::move(parser.Section);
    if (section->Values.empty()) continue;  // freed here
    // Masks intersect: a print-only rule (2) in a screen-only sheet (1) ends with 0, yet is still
    // kept.
    section->Media &= Media;
    for (int32_t i = 0; i < section->Selectors.Count(); ++i) {
      TCSSSelector* sel = section->Selectors.GetSelector(i);
      sel->Weight = SetWeight == -1 ? sel->CalcWeight() : static_cast<uint32_t>(SetWeight);
      IndexSelector(sel);
    }
    fSections.Add(section.release());
  }
  // Both lists grow together, so ImportMedia can use the URL's index.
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
