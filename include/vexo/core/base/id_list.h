// TIDList: a list of integer ids with an untyped object each, kept sorted from creation.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/export.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/object.h"

namespace vexo {

struct VEXO_CORE_API TIDItem {
  int32_t FID = 0;
  void* FObject = nullptr;  // not owned
  uint32_t FTag = 0;        // for derived lists that fill items themselves
};

// Ids compare as signed numbers everywhere but in FindCardinal. Errors raise
// rtl::EStringListError ("SListIndexError", "SSortedListError", "SDuplicateString") and leave the
// list unchanged. Objects are never freed, except by FreeObjects.
class VEXO_CORE_API TIDList : public rtl::TObject {
 public:
  explicit TIDList(int32_t ACapacity = 0);
  TIDList(const TIDList&) = delete;
  TIDList& operator=(const TIDList&) = delete;
  ~TIDList() override = default;

  virtual void* GetObject(int32_t Index) const;
  virtual void Put(int32_t Index, int32_t ID);
  virtual void PutObject(int32_t Index, void* AObject);
  // Never below Count.
  virtual void SetCapacity(int32_t NewCapacity);
  // In a sorted list a new item lands after every item with the same id.
  virtual int32_t Add(int32_t ID);
  int32_t AddObject(int32_t ID, void* AObject);
  virtual void Clear();
  virtual void Delete(int32_t Index);
  virtual void Exchange(int32_t Index1, int32_t Index2);
  // Binary search: true with the index of an equal item (not necessarily the first), else false
  // with the insertion point.
  virtual bool Find(int32_t ID, int32_t& Index) const;
  virtual bool FindCardinal(uint32_t ID, int32_t& Index) const;
  // Searches by Find, so it serves sorted lists only.
  virtual int32_t IndexOf(int32_t ID) const;
  virtual void Insert(int32_t Index, int32_t ID);
  void InsertObject(int32_t Index, int32_t ID, void* AObject);
  virtual void Sort();

  int32_t Get(int32_t Index) const;
  int32_t IndexOfObject(const void* AObject) const;
  // Frees every object, which must be an rtl::TObject stored as void*; the items keep their
  // references, so callers clear the list afterwards.
  void FreeObjects();

  int32_t Capacity() const { return FCapacity; }
  int32_t Count() const { return FCount; }
  rtl::TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(rtl::TDuplicates Value) { FDuplicates = Value; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TIDItem* List() { return FList.get(); }
  const TIDItem* List() const { return FList.get(); }

  int32_t Tag = 0;

 protected:
  // Capacity grows by a quarter above 64 items, by 4 below 9, else by 16.
  void Grow();
  void InsertItem(int32_t Index, int32_t ID);

  std::unique_ptr<TIDItem[]> FList;
  int32_t FCapacity = 0;
  int32_t FCount = 0;
  bool FSorted = true;
  rtl::TDuplicates FDuplicates = rtl::dupIgnore;

 private:
  void CheckIndex(int32_t Index, int32_t Limit) const;
  void CheckUnsorted() const;
};

}  // namespace vexo
