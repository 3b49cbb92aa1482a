/*
 * Maps tag names to node classes through a table of lower-cased keys and remembers the last
 * answer, so a run of equal tags costs one table lookup.
 */
#include "markup/element_classes.h"

#include "utils/str_utils.h"

void TElementClasses::SetClass(std::u16string_view Tag, THtmlNodeClass AClass) {
  fClasses[AsciiLower(Tag)] = std::make_unique<THtElementClassContainer>(AClass);
  if (Tag == u"*") Asterisk = AClass;
  CachedClass = nullptr;
  CachedTag.clear();
}

THtElementClassContainer* TElementClasses::Find(std::u16string_view Tag) const {
  const auto it = fClasses.find(AsciiLower(Tag));
  return it == fClasses.end() ? nullptr : it->second.get();
}

THtmlNodeClass TElementClasses::GetElementClass(std::u16string_view Tag) {
  if (CachedClass && Tag == CachedTag) return CachedClass;
  THtmlNodeClass result = nullptr;
  if (const THtElementClassContainer* c = Find(Tag)) result = c->ElementClass;
  // An entry registered with a null class falls through to the fallbacks just like a missing one.
  if (!result) result = Asterisk;
  if (!result) result = DefaultClass;
  CachedTag.assign(Tag);
  CachedClass = result;
  return result;
}
