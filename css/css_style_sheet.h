// TCSSStyleSheet: parsed rules indexed by the key of each selector's rightmost
// compound, so the rules that can apply to an element are found with a few
// dictionary look-ups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "css/css_parser.h"
#include "css/css_selector.h"
#include "utils/arena.h"
#include "utils/object_list.h"

// Lower-cased key -> selectors (not owned). Lists are enumerated in the order
// their keys were first added.
class TCSSStyleMap {
 public:
  TCSSStyleMap() = default;
  TCSSStyleMap(const TCSSStyleMap&) = delete;
  TCSSStyleMap& operator=(const TCSSStyleMap&) = delete;

  // Appends SL to the list under Key (ASCII lower-cased), creating the list.
  void AddSelector(std::u16string_view Key, TCSSSelector* SL);
  // The list under Key (ASCII case-insensitive), or null.
  TCSSSelectors* FindList(const std::u16string& Key) const;
  TCSSSelectors* GetSelectors(int32_t Index) const {
    return &fLists[static_cast<size_t>(Index)]->List;
  }
  int32_t Count() const { return static_cast<int32_t>(fLists.size()); }

 private:
  struct TKeyed {
    std::u16string Key;  // lower case
    TCSSSelectors List{false};
  };
  // Slot of Key in fSlots: the one holding it, or the empty one where it goes.
  size_t SlotOf(std::u16string_view Key, uint32_t Hash) const;

  std::vector<std::unique_ptr<TKeyed>> fLists;
  // Open addressing over fLists: each slot holds a key's hash (high half) and
  // its index + 1 (low half; 0 marks an empty slot). A look-up among tens of
  // thousands of keys then touches one slot and, on a hash match, one key,
  // where chained buckets cost a cache miss per link.
  std::vector<uint64_t> fSlots;
};

class TCSSStyleSheet {
 public:
  TCSSStyleSheet() = default;
  virtual ~TCSSStyleSheet() = default;
  TCSSStyleSheet(const TCSSStyleSheet&) = delete;
  TCSSStyleSheet& operator=(const TCSSStyleSheet&) = delete;

  // Parses s and adds its rules. SetWeight -1: every selector gets its
  // specificity; any other value is given to every selector as its weight
  // (element style attributes use 0xFF000000).
  // Media restricts the rules to those media (an imported sheet takes its
  // import's media); the sheet's own imports inherit the restriction.
  void Parse(const std::u16string& s, int64_t SetWeight = -1, uint8_t Media = MediaAll);
  // Indexes every selector of Source's rules here with the weights they already
  // have. The rules stay owned by Source, which must outlive this sheet.
  void Assign(const TCSSStyleSheet& Source);
  // URLs of the "@import" rules met, in source order (created on first use).
  std::vector<std::u16string>& Imports();
  // The media the Index-th import applies to (MediaAll when its rule named
  // none); 0 when it names none of ours, so it need not be fetched.
  uint8_t ImportMedia(size_t Index) const;

  int32_t SectionCount() const { return fSections.Count(); }
  TCSSSection* GetSection(int32_t Index) const {
    return static_cast<TCSSSection*>(fSections.Get(Index));
  }

  // A large sheet's sections and selectors come from here, so that they are
  // freed in a few blocks: one by one, tens of thousands of rules cost nearly
  // as much to free as to parse. Declared before the sections, it outlives them.
  std::unique_ptr<TArena> fArena;
  THtObjectList fSections{true};  // owned TCSSSection objects
  TCSSStyleMap Ids;               // rightmost compound has an id (and no pseudo-class)
  TCSSStyleMap Tags;              // ... no pseudo-class, id or class but a tag (including "*")
  TCSSStyleMap Classes;           // ... a class but no pseudo-class or id; keyed by the first class
  TCSSStyleMap Pseudo;  // ... a pseudo-class; keyed by the decimal ordinal of the first one
  std::unique_ptr<std::vector<std::u16string>> fImports;
  std::vector<uint8_t> fImportMedia;  // beside fImports, one entry per URL

 protected:
  void IndexSelector(TCSSSelector* s);
};
