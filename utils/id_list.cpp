/*
 * Stores id and pointer pairs in a vector whose size is the capacity, with FCount marking how many
 * leading slots are in use. AddObject picks a position that keeps a sorted list ordered, and
 * InsertItem grows the storage, shifts the tail and writes the pair. Loops and searches must stop
 * at FCount, since the slots beyond it are spare.
 */
#include "utils/id_list.h"

#include <algorithm>
#include <utility>

#include "utils/exceptions.h"

TIDList::TIDList() : FCount(0), FCapacity(0), FSorted(true), FDuplicates(dupAccept) {}

TIDList::~TIDList() = default;

void TIDList::CheckIndex(int32_t Index) const {
  if (Index < 0 || Index >= FCount) throw EListError("SListIndexError", Index);
}

uint32_t TIDList::Get(int32_t Index) const {
  CheckIndex(Index);
  return FList[Index].FID;
}

int32_t TIDList::GetCount() const {
  return FCount;
}

void* TIDList::GetObject(int32_t Index) const {
  CheckIndex(Index);
  return FList[Index].FObject;
}

void TIDList::Put(int32_t Index, uint32_t ID) {
  if (FSorted) throw EListError("SSortedListError");
  CheckIndex(Index);
  FList[Index].FID = ID;
}

void TIDList::PutObject(int32_t Index, void* AObject) {
  CheckIndex(Index);
  FList[Index].FObject = AObject;
}

void TIDList::SetCapacity(int32_t NewCapacity) {
  // Shrinking below the count would silently drop pairs.
  if (NewCapacity < FCount) throw EListError("SListCapacityError", NewCapacity);
  if (NewCapacity == FCapacity) return;
  FList.resize(static_cast<size_t>(NewCapacity));
  FCapacity = NewCapacity;
}

// Small lists grow by fixed steps and larger ones by a quarter: 0, 4, 8, 12, 28, 44, 60, 76, 95.
void TIDList::Grow() {
  int32_t Delta;
  if (FCapacity > 64)
    Delta = FCapacity / 4;
  else if (FCapacity > 8)
    Delta = 16;
  else
    Delta = 4;
  SetCapacity(FCapacity + Delta);
}

// Expects an Index from 0 to FCount and checks neither it nor the sort order; the callers do.
void TIDList::InsertItem(int32_t Index, uint32_t ID, void* AObject) {
  if (FCount == FCapacity) Grow();
  // Source and target overlap, so the tail is moved from its end backwards to keep slots from
  // being overwritten too early.
  if (Index < FCount)
    std::move_backward(FList.begin() + Index, FList.begin() + FCount, FList.begin() + FCount + 1);
  FList[Index] = TIDItem{ID, AObject};
  ++FCount;
}

int32_t TIDList::Add(uint32_t ID) {
  return AddObject(ID, nullptr);
}

int32_t TIDList::AddObject(uint32_t ID, void* AObject) {
  int32_t Index;
  // Ids arriving in ascending order are appended without a search. The comparison is strict, so an
  // id equal to the last one still reaches the duplicate handling.
  if (!FSorted || FCount == 0 || ID > FList[FCount - 1].FID) {
    Index = FCount;
  } else if (ID < FList[0].FID) {
    Index = 0;
  } else if (Find(ID, Index)) {
    // Reached only on a sorted list, so an unsorted one takes equal ids whatever FDuplicates says.
    // With dupAccept, adding 5 to {3, 5, 5, 9} moves Index from 1 to 3.
    if (FDuplicates == dupIgnore) return Index;
    if (FDuplicates == dupError) throw EListError("SDuplicateString", Index);
    // Equal ids keep insertion order: go after the last of them.
    while (Index < FCount && FList[Index].FID == ID) ++Index;
  }
  InsertItem(Index, ID, AObject);
  return Index;
}

void TIDList::Insert(int32_t Index, uint32_t ID) {
  InsertObject(Index, ID, nullptr);
}

void TIDList::InsertObject(int32_t Index, uint32_t ID, void* AObject) {
  if (FSorted) throw EListError("SSortedListError");
  if (Index < 0 || Index > FCount) throw EListError("SListIndexError", Index);
  InsertItem(Index, ID, AObject);
}

void TIDList::Delete(int32_t Index) {
  CheckIndex(Index);
  std::move(FList.begin() + Index + 1, FList.begin() + FCount, FList.begin() + Index);
  --FCount;
  // Resets the vacated slot so that no stale pointer stays in the spare area.
  FList[FCount] = TIDItem{0, nullptr};
}

void TIDList::Exchange(int32_t Index1, int32_t Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FList[Index1], FList[Index2]);
}

// L and H close in on the first id not below ID, so Index is also set when the result is false.
bool TIDList::Find(uint32_t ID, int32_t& Index) const {
  int32_t L = 0, H = FCount;
  while (L < H) {
    int32_t I = L + (H - L) / 2;
    if (FList[I].FID < ID)
      L = I + 1;
    else
      H = I;
  }
  Index = L;
  return L < FCount && FList[L].FID == ID;
}

int32_t TIDList::IndexOf(uint32_t ID) const {
  if (FSorted) {
    int32_t Index;
    return Find(ID, Index) ? Index : -1;
  }
  for (int32_t I = 0; I < FCount; ++I)
    if (FList[I].FID == ID) return I;
  return -1;
}

int32_t TIDList::IndexOfObject(void* AObject) const {
  for (int32_t I = 0; I < FCount; ++I)
    if (FList[I].FObject == AObject) return I;
  return -1;
}

// Gives back the storage as well; the sorted flag and duplicate mode stay as they were.
void TIDList::Clear() {
  FList.clear();
  FList.shrink_to_fit();
  FCount = 0;
  FCapacity = 0;
}

void TIDList::Sort() {
  // Only used slots are sorted, as spare ones hold id 0 and would move to the front.
  if (FSorted || FCount < 2) return;
  // Stable, so equal ids keep their relative order as they do when added sorted.
  std::stable_sort(FList.begin(), FList.begin() + FCount,
                   [](const TIDItem& A, const TIDItem& B) { return A.FID < B.FID; });
}

void TIDList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  // Must run before the flag changes, because Sort returns at once when FSorted is true.
  if (Value) Sort();
  FSorted = Value;
}
