/*
 * Keeps strings with optional object pointers in one vector, either in insertion order or sorted.
 * Each comparison goes through the virtual CompareStrings, so lookup, insertion and sorting agree
 * on the order. While fSorted is set, AddObject asks Find for the position, and the calls that
 * could break the order throw.
 */
#include "utils/fast_string_list.h"

#include <algorithm>

#include "utils/exceptions.h"
#include "utils/str_utils.h"

TFastStringList::TFastStringList() = default;

TFastStringList::~TFastStringList() {
  if (fOwnsObjects)
    for (TStringItem& Item : fItems) delete Item.FObject;
}

void TFastStringList::CheckIndex(int32_t Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("SListIndexError", Index);
}

void TFastStringList::FreeObject(TObject* AObject) {
  if (fOwnsObjects) delete AObject;
}

const std::u16string& TFastStringList::Get(int32_t Index) const {
  CheckIndex(Index);
  return fItems[Index].FString;
}

void TFastStringList::Put(int32_t Index, const std::u16string& S) {
  if (fSorted) throw EListError("SSortedListError");
  CheckIndex(Index);
  fItems[Index].FString = S;
}

TObject* TFastStringList::GetObject(int32_t Index) const {
  CheckIndex(Index);
  return fItems[Index].FObject;
}

void TFastStringList::PutObject(int32_t Index, TObject* AObject) {
  CheckIndex(Index);
  TObject* Old = fItems[Index].FObject;
  fItems[Index].FObject = AObject;
  // The new pointer is stored before the old object is freed, and storing the same pointer again
  // frees nothing.
  if (Old != AObject) FreeObject(Old);
}

int32_t TFastStringList::Add(const std::u16string& S) {
  return AddObject(S, nullptr);
}

int32_t TFastStringList::AddObject(const std::u16string& S, TObject* AObject) {
  int32_t Index = Count();
  // Unsorted lists skip Find and append at Count. On a sorted list Find sets Index even on a miss,
  // so it is the insertion point.
  if (fSorted && Find(S, Index)) {
    if (fDuplicates == dupIgnore) return Index;
    if (fDuplicates == dupError) throw EListError("SDuplicateString", Index);
    while (Index < Count() && CompareStrings(fItems[Index].FString, S) == 0) ++Index;
  }
  fItems.insert(fItems.begin() + Index, TStringItem{S, AObject});
  return Index;
}

void TFastStringList::Insert(int32_t Index, const std::u16string& S) {
  InsertObject(Index, S, nullptr);
}

void TFastStringList::InsertObject(int32_t Index, const std::u16string& S, TObject* AObject) {
  if (fSorted) throw EListError("SSortedListError");
  // Index equal to Count is allowed and appends.
  if (Index < 0 || Index > Count()) throw EListError("SListIndexError", Index);
  fItems.insert(fItems.begin() + Index, TStringItem{S, AObject});
}

void TFastStringList::Delete(int32_t Index) {
  CheckIndex(Index);
  TObject* Obj = fItems[Index].FObject;
  // The entry leaves the list before its object is freed, so a destructor that looks at the list
  // does not meet it.
  fItems.erase(fItems.begin() + Index);
  FreeObject(Obj);
}

void TFastStringList::Exchange(int32_t Index1, int32_t Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(fItems[Index1], fItems[Index2]);
}

void TFastStringList::Clear() {
  std::vector<TStringItem> Items;
  // Detaches the entries first, so the list is already empty while the destructors run.
  Items.swap(fItems);
  if (fOwnsObjects)
    for (TStringItem& Item : Items) delete Item.FObject;
}

// Narrows the half-open range L..H to the first entry not less than S. In {a, b, b, d}, "b" gives
// index 1 and true; "c" gives 3 and false.
bool TFastStringList::Find(std::u16string_view S, int32_t& Index) const {
  int32_t L = 0, H = Count();
  while (L < H) {
    int32_t I = L + (H - L) / 2;
    if (CompareStrings(fItems[I].FString, S) < 0)
      L = I + 1;
    else
      H = I;
  }
  Index = L;
  return L < Count() && CompareStrings(fItems[L].FString, S) == 0;
}

int32_t TFastStringList::IndexOf(std::u16string_view S) const {
  if (fSorted) {
    int32_t Index;
    return Find(S, Index) ? Index : -1;
  }
  for (int32_t I = 0; I < Count(); ++I)
    if (CompareStrings(fItems[I].FString, S) == 0) return I;
  return -1;
}

int32_t TFastStringList::IndexOfObject(const TObject* AObject) const {
  for (int32_t I = 0; I < Count(); ++I)
    if (fItems[I].FObject == AObject) return I;
  return -1;
}

int32_t TFastStringList::CompareStrings(std::u16string_view S1, std::u16string_view S2) const {
  // Orders by UTF-16 code unit, so "B" sorts before "a" here but after it when case is ignored.
  if (fCaseSensitive) return S1 < S2 ? -1 : (S1 == S2 ? 0 : 1);
  return CompareTextAscii(S1, S2);
}

void TFastStringList::Sort() {
  std::stable_sort(fItems.begin(), fItems.end(),
                   [this](const TStringItem& A, const TStringItem& B) {
                     return CompareStrings(A.FString, B.FString) < 0;
                   });
}

void TFastStringList::SetSorted(bool Value) {
  if (Value == fSorted) return;
  // Find relies on sorted entries, so sorting comes before the flag is set. Equal strings already
  // present stay, whatever fDuplicates says.
  if (Value) Sort();
  fSorted = Value;
}

void TFastStringList::SetCaseSensitive(bool Value) {
  if (Value == fCaseSensitive) return;
  // Set before sorting, because Sort compares by the current flag.
  fCaseSensitive = Value;
  if (fSorted) Sort();
}

// Frees the objects even when fOwnsObjects is false.
void TFastStringList::FreeListObjects() {
  std::vector<TStringItem> Items;
  Items.swap(fItems);
  for (TStringItem& Item : Items) delete Item.FObject;
}
