// TBaseStyleShare: the base styles (a style before any declaration applied)
// that the elements of one document share. Most elements of a kind start from
// the same base, so one copy serves them all instead of one copy per element.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

class TElementStyle;

class TBaseStyleShare {
 public:
  // A base equal to S (TElementStyle::SameAsCopy), made from S when the
  // document has none yet. The result is shared: never write to it.
  std::shared_ptr<TElementStyle> Share(TElementStyle& S);
  // Bases still in use by some element.
  size_t Count();

 private:
  // Entries die with the last element that uses them.
  std::unordered_multimap<size_t, std::weak_ptr<TElementStyle>> fBases;
  size_t fPurgeAt = 1024;  // entries count at which expired ones are swept
  void Purge();
};
