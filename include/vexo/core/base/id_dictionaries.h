// Integer-keyed hash tables: of objects, of untyped pointers, and a set of integers.
//
// Add of a present id leaves the table unchanged and answers the one's complement of its slot.
// GetNext walks the slots in order; the end is none (or 0) with AFromIndex at the table's size,
// so a stored none (or a stored 0) cannot be told from the end.
#pragma once

#include <cstdint>

#include "vexo/core/base/open_hash_table.h"
#include "vexo/core/export.h"
#include "vexo/rtl/object.h"

namespace vexo {

class VEXO_CORE_API THtIdObjectDictionary : public rtl::TObject {
 public:
  THtIdObjectDictionary(int32_t Capacity, bool OwnsObjects, bool ShakesIds);
  THtIdObjectDictionary(const THtIdObjectDictionary&) = delete;
  THtIdObjectDictionary& operator=(const THtIdObjectDictionary&) = delete;
  ~THtIdObjectDictionary() override;

  int32_t Count() const { return FItems.Count(); }
  void SetCapacity(int32_t Capacity) { FItems.SetCapacity(Capacity); }
  // An owning table frees its objects, from the last slot down.
  void Clear(int32_t Capacity);

  int32_t Add(int32_t Id, rtl::TObject* AObject);
  // Add, or replace the object of a present id (an owning table frees the old one).
  void Put(int32_t Id, rtl::TObject* AObject);
  rtl::TObject* Get(int32_t Id) const;
  bool ContainsKey(int32_t Key) const;
  // Removes the item and hands its object back unfreed; none when absent.
  rtl::TObject* Extract(int32_t Id);
  void Remove(int32_t Id);
  rtl::TObject* GetNext(int32_t& AFromIndex) const;

 protected:
  void FreeObject(rtl::TObject* AObject) const;

  THtOpenTable<rtl::TObject*> FItems;
  bool FShakes;
  bool FOwns;

 private:
  uint32_t CodeOf(int32_t Id) const;
};

class VEXO_CORE_API THtIdPointerDictionary : public rtl::TObject {
 public:
  THtIdPointerDictionary(int32_t Capacity, bool ShakesIds);

  int32_t Count() const { return FItems.Count(); }
  void SetCapacity(int32_t Capacity) { FItems.SetCapacity(Capacity); }
  void Clear(int32_t Capacity);

  int32_t Add(int32_t Id, void* AValue);
  void Put(int32_t Id, void* AValue);
  void* Get(int32_t Id) const;
  bool ContainsKey(int32_t Key) const;
  void* Extract(int32_t Id);
  void Remove(int32_t Id) { Extract(Id); }
  void* GetNext(int32_t& AFromIndex) const;

 protected:
  THtOpenTable<void*> FItems;
  bool FShakes;

 private:
  uint32_t CodeOf(int32_t Id) const;
};

class VEXO_CORE_API TShaIntegerBox : public rtl::TObject {
 public:
  TShaIntegerBox(int32_t Capacity, bool ShakesIds);

  int32_t Count() const { return FItems.Count(); }
  void SetCapacity(int32_t Capacity) { FItems.SetCapacity(Capacity); }
  void Clear(int32_t Capacity);

  // The slot of Id, or the one's complement of the slot where it would go.
  int32_t Find(int32_t Id) const;
  // The slot when inserted, negative when present.
  int32_t Add(int32_t Id);
  void Remove(int32_t Id);
  // The next stored id (as added, when scrambled); 0 at the end.
  int32_t GetNext(int32_t& AFromIndex) const;

 private:
  uint32_t CodeOf(int32_t Id) const;

  THtOpenTable<THtNoValue> FItems;
  bool FShakes;
};

}  // namespace vexo
