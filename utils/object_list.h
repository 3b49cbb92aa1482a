// A list of object references that may own (and then frees) its items.
#pragma once

#include <cstdint>
#include <functional>

#include "utils/inline_vector.h"
#include "utils/object.h"

class THtObjectList {
 public:
  // AOwnsObjects: when true, Clear, Delete, Remove, Put and the destructor free
  // the items they drop.
  explicit THtObjectList(bool AOwnsObjects = true);
  virtual ~THtObjectList();  // Clear, then release the storage.

  THtObjectList(const THtObjectList&) = delete;
  THtObjectList& operator=(const THtObjectList&) = delete;

  bool fOwnsObjects;

  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  int32_t GetCount() const { return Count(); }

  // Range-checked access (EListError "SListIndexError"). Inline: every walk
  // over an element's children goes through it.
  TObject* Get(int32_t Index) const {
    if (Index < 0 || Index >= Count()) [[unlikely]]
      CheckIndex(Index);
    return fItems[Index];
  }
  TObject* operator[](int32_t Index) const { return Get(Index); }
  // Replaces the item; the old one is freed when owning and different.
  void Put(int32_t Index, TObject* Item);
  TObject* First() const { return Get(0); }
  TObject* Last() const { return Get(Count() - 1); }

  int32_t Add(TObject* Item);                  // returns the new index
  void Insert(int32_t Index, TObject* Item);   // 0 <= Index <= Count
  void Delete(int32_t Index);                  // frees the item when owning
  int32_t Remove(TObject* Item);               // Delete(IndexOf); returns the index or -1
  TObject* ExtractAt(int32_t Index);           // removes without freeing
  TObject* Extract(TObject* Item);             // removes without freeing; null if absent
  int32_t IndexOf(const TObject* Item) const;  // -1 when absent
  void Exchange(int32_t Index1, int32_t Index2);
  void Move(int32_t CurIndex, int32_t NewIndex);
  virtual void Clear();  // frees every item first when owning, then empties

  // Stable sort with a three-way comparison (<0, 0, >0).
  void Sort(const std::function<int32_t(TObject*, TObject*)>& Compare);

  // Iteration over the raw pointers.
  TObject* const* begin() const { return fItems.begin(); }
  TObject* const* end() const { return fItems.end(); }

 protected:
  void CheckIndex(int32_t Index) const;
  // Most child lists hold one child: that one needs no block of its own.
  TInlineVector<TObject*> fItems;
};

// Frees every object of the list without emptying it: the entries keep pointing
// at the freed objects, so the caller clears or refills the list next.
void FreeListObjects(THtObjectList& List);
