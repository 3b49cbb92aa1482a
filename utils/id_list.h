// A list of (unsigned 32-bit id, object) pairs, kept sorted by id by default.
// Equal ids keep their insertion order: a new id goes after all equal ones.
// The cascade weight list derives from it and adds typed accessors.
#pragma once

#include <cstdint>
#include <vector>

#include "utils/list_types.h"

struct TIDItem {
  uint32_t FID;
  void* FObject;  // not owned
};

class TIDList {
 public:
  TIDList();
  virtual ~TIDList();

  TIDList(const TIDList&) = delete;
  TIDList& operator=(const TIDList&) = delete;

  virtual uint32_t Get(int32_t Index) const;
  virtual int32_t GetCount() const;
  virtual void* GetObject(int32_t Index) const;
  virtual void Put(int32_t Index, uint32_t ID);  // only on an unsorted list
  virtual void PutObject(int32_t Index, void* AObject);
  virtual void SetCapacity(int32_t NewCapacity);
  virtual int32_t Add(uint32_t ID);
  virtual int32_t AddObject(uint32_t ID, void* AObject);
  virtual void Insert(int32_t Index, uint32_t ID);  // only on an unsorted list
  virtual void InsertObject(int32_t Index, uint32_t ID, void* AObject);
  virtual void Delete(int32_t Index);
  virtual void Exchange(int32_t Index1, int32_t Index2);
  // Binary search: Index = first position whose id is >= ID; true when that id equals ID.
  // Only meaningful on a sorted list.
  virtual bool Find(uint32_t ID, int32_t& Index) const;
  virtual int32_t IndexOf(uint32_t ID) const;  // -1 when absent
  virtual int32_t IndexOfObject(void* AObject) const;
  virtual void Clear();
  virtual void Sort();  // sorts by unsigned id when not already sorted (stable)
  void SetSorted(bool Value);

  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  bool Sorted() const { return FSorted; }
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

 protected:
  virtual void Grow();
  void InsertItem(int32_t Index, uint32_t ID, void* AObject);
  void CheckIndex(int32_t Index) const;

  std::vector<TIDItem> FList;  // FList.size() == FCapacity
  int32_t FCount;
  int32_t FCapacity;
  bool FSorted;
  TDuplicates FDuplicates;
};
