// A string list with attached objects, normally kept sorted for binary-search
// lookup. Comparison is ordinal; unless CaseSensitive, ASCII A-Z compare equal
// to a-z (no other case folding).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utils/list_types.h"
#include "utils/object.h"

class TFastStringList {
 public:
  TFastStringList();
  virtual ~TFastStringList();  // frees the attached objects only when fOwnsObjects

  TFastStringList(const TFastStringList&) = delete;
  TFastStringList& operator=(const TFastStringList&) = delete;

  // When true, Delete, Clear, PutObject and the destructor free attached objects.
  bool fOwnsObjects = false;

  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  int32_t GetCount() const { return Count(); }

  // Range-checked access (EListError "SListIndexError").
  const std::u16string& Get(int32_t Index) const;
  const std::u16string& operator[](int32_t Index) const { return Get(Index); }
  void Put(int32_t Index, const std::u16string& S);  // only on an unsorted list
  TObject* GetObject(int32_t Index) const;
  void PutObject(int32_t Index, TObject* AObject);

  // Sorted: inserted after any equal strings (dupAccept), or per Duplicates.
  // Unsorted: appended. Returns the index of the string. With dupIgnore a refused
  // AddObject does not take AObject: the caller still owns it.
  virtual int32_t Add(const std::u16string& S);
  virtual int32_t AddObject(const std::u16string& S, TObject* AObject);
  void Insert(int32_t Index, const std::u16string& S);  // only on an unsorted list
  void InsertObject(int32_t Index, const std::u16string& S, TObject* AObject);
  void Delete(int32_t Index);
  void Exchange(int32_t Index1, int32_t Index2);
  virtual void Clear();

  // Binary search (sorted list): Index = first matching position, or the position
  // where S would be inserted; true when found.
  virtual bool Find(std::u16string_view S, int32_t& Index) const;
  // Binary search when sorted, linear scan otherwise; -1 when absent.
  virtual int32_t IndexOf(std::u16string_view S) const;
  int32_t IndexOfObject(const TObject* AObject) const;

  virtual int32_t CompareStrings(std::u16string_view S1, std::u16string_view S2) const;
  void Sort();  // stable
  void SetSorted(bool Value);
  bool Sorted() const { return fSorted; }
  void SetCaseSensitive(bool Value);  // re-sorts a sorted list
  bool CaseSensitive() const { return fCaseSensitive; }
  TDuplicates Duplicates() const { return fDuplicates; }
  void SetDuplicates(TDuplicates Value) { fDuplicates = Value; }

  // Frees the attached objects and clears the list.
  void FreeListObjects();

 protected:
  struct TStringItem {
    std::u16string FString;
    TObject* FObject;
  };
  void CheckIndex(int32_t Index) const;
  void FreeObject(TObject* AObject);

  std::vector<TStringItem> fItems;
  bool fSorted = false;
  bool fCaseSensitive = false;
  TDuplicates fDuplicates = dupIgnore;
};
