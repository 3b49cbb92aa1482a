#include "engine/style/base_style_share.h"

#include <algorithm>

#include "engine/style/element_style.h"

std::shared_ptr<TElementStyle> TBaseStyleShare::Share(TElementStyle& S) {
  const size_t Hash = S.CopyHash();
  auto [First, Last] = fBases.equal_range(Hash);
  for (auto It = First; It != Last;) {
    std::shared_ptr<TElementStyle> Base = It->second.lock();
    if (!Base) {
      It = fBases.erase(It);
      continue;
    }
    if (Base->SameAsCopy(S)) return Base;
    ++It;
  }
  // Not make_shared: the weak entry would keep the whole style's memory until
  // the next sweep.
  std::shared_ptr<TElementStyle> Base(new TElementStyle());
  Base->Assign(&S);
  Base->DetachFromTree();
  if (fBases.size() >= fPurgeAt) Purge();
  fBases.emplace(Hash, Base);
  return Base;
}

size_t TBaseStyleShare::Count() {
  Purge();
  return fBases.size();
}

void TBaseStyleShare::Purge() {
  std::erase_if(fBases, [](const auto& Entry) { return Entry.second.expired(); });
  // Sweeping again only after the live entries have doubled keeps it linear.
  fPurgeAt = std::max<size_t>(1024, fBases.size() * 2);
}
