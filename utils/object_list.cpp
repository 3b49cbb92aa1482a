/*
 * Keeps an ordered array of TObject pointers and, while fOwnsObjects is set, deletes the items it
 * drops. Removal funnels through ExtractAt, which unlinks without freeing; Delete adds the freeing
 * and Remove looks the index up first. Bad indexes raise EListError before the array is touched.
 */
#include "utils/object_list.h"

#include <algorithm>

#include "utils/exceptions.h"

THtObjectList::THtObjectList(bool AOwnsObjects) : fOwnsObjects(AOwnsObjects) {}

THtObjectList::~THtObjectList() {
  // Not virtual dispatch on purpose: a derived Clear is gone by now.
  THtObjectList::Clear();
}

void THtObjectList::CheckIndex(int32_t Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("SListIndexError", Index);
}

// The slot gets its new pointer before the old item is deleted, so that item's destructor no
// longer finds itself here.
void THtObjectList::Put(int32_t Index, TObject* Item) {
  CheckIndex(Index);
  TObject* Old = fItems[Index];
  fItems[Index] = Item;
  if (fOwnsObjects && Old != Item) delete Old;
}

int32_t THtObjectList::Add(TObject* Item) {
  fItems.push_back(Item);
  return Count() - 1;
}

void THtObjectList::Insert(int32_t Index, TObject* Item) {
  if (Index < 0 || Index > Count()) throw EListError("SListIndexError", Index);
  fItems.insert(fItems.begin() + Index, Item);
}

void THtObjectList::Delete(int32_t Index) {
  TObject* Item = ExtractAt(Index);
  if (fOwnsObjects) delete Item;
}

int32_t THtObjectList::Remove(TObject* Item) {
  int32_t Index = IndexOf(Item);
  if (Index >= 0) Delete(Index);
  return Index;
}

TObject* THtObjectList::ExtractAt(int32_t Index) {
  CheckIndex(Index);
  TObject* Item = fItems[Index];
  fItems.erase(fItems.begin() + Index);
  return Item;
}

TObject* THtObjectList::Extract(TObject* Item) {
  int32_t Index = IndexOf(Item);
  return Index >= 0 ? ExtractAt(Index) : nullptr;
}

// Compares addresses and returns the first match, so Remove and Extract drop one entry even if the
// pointer was added twice.
int32_t THtObjectList::IndexOf(const TObject* Item) const {
  auto It = std::find(fItems.begin(), fItems.end(), Item);
  return It == fItems.end() ? -1 : static_cast<int32_t>(It - fItems.begin());
}

void THtObjectList::Exchange(int32_t Index1, int32_t Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(fItems[Index1], fItems[Index2]);
}

// NewIndex is the final position, counted after the removal: Move(0, 2) on A B C D gives B C A D.
void THtObjectList::Move(int32_t CurIndex, int32_t NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  TObject* Item = fItems[CurIndex];
  fItems.erase(fItems.begin() + CurIndex);
  fItems.insert(fItems.begin() + NewIndex, Item);
}

void THtObjectList::Clear() {
  if (fOwnsObjects) {
    // Detach first: an item's destructor may look at (or extract itself from) this list.
    TInlineVector<TObject*> Items = std::move(fItems);
    for (TObject* Item : Items) delete Item;
  }
  // Without ownership this just forgets the pointers and keeps the storage.
  fItems.clear();
}

void THtObjectList::Sort(const std::function<int32_t(TObject*, TObject*)>& Compare) {
  std::stable_sort(fItems.begin(), fItems.end(),
                   [&](TObject* A, TObject* B) { return Compare(A, B) < 0; });
}

// Ignores fOwnsObjects, so a later Clear on an owning list would delete the same pointers again.
void FreeListObjects(THtObjectList& List) {
  for (TObject* Item : List) delete Item;
}
