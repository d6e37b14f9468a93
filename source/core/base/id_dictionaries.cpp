/*
 * Three containers keyed by 32-bit ids, all built on THtOpenTable: one for objects it may own, one
 * for plain pointers and one for bare ids. Each turns an id into a table code through CodeOf
 * before touching the table, and the shared templates do the adding, extracting and walking. Slots
 * are passed around as numbers, with a negative one meaning the id was absent from a search or
 * already present on an add.
 */
#include "vexo/core/base/id_dictionaries.h"

namespace vexo {
namespace {

// Adding and looking up must use the same Shakes setting, or an id stored under one code is
// searched for under another.
uint32_t IdTableCode(int32_t Id, bool Shakes) {
  return Shakes ? HtScrambleId(Id) : static_cast<uint32_t>(Id);
}

// Inserts Value under Code unless present; the Add result of every integer table.
template <class TValue>
int32_t IdTableAdd(THtOpenTable<TValue>& Items, uint32_t Code, TValue Value) {
  // Growth comes before Find, because InsertAt uses the position Find returns.
  Items.GrowIfFull();
  const int32_t Found = Items.Find(Code);
  // A present id is reported as the complement of its slot, so slot 0 gives -1 and slot 5 gives
  // -6. The stored value is left alone, and ~ applied again recovers the slot.
  if (Found >= 0) return ~Found;
  return Items.InsertAt(Found, Code, Value);
}

template <class TValue>
TValue IdTableExtract(THtOpenTable<TValue>& Items, uint32_t Code) {
  const int32_t Found = Items.Find(Code);
  if (Found < 0) return nullptr;
  // The value is read before its slot is deleted.
  TValue Value = Items.Slot(Found).Obj;
  Items.DeleteAt(Found);
  return Value;
}

// A null result ends the walk, but a stored null pointer looks the same.
template <class TValue>
TValue IdTableGetNext(const THtOpenTable<TValue>& Items, int32_t& AFromIndex) {
  const int32_t Slot = Items.NextOccupied(AFromIndex);
  return Slot < 0 ? nullptr : Items.Slot(Slot).Obj;
}

}  // namespace

// THtIdObjectDictionary

THtIdObjectDictionary::THtIdObjectDictionary(int32_t Capacity, bool OwnsObjects, bool ShakesIds)
    : FItems(Capacity), FShakes(ShakesIds), FOwns(OwnsObjects) {}

THtIdObjectDictionary::~THtIdObjectDictionary() {
  if (FOwns) FItems.TakeAll([](rtl::TObject* Object) { delete Object; });
}

uint32_t THtIdObjectDictionary::CodeOf(int32_t Id) const {
  return IdTableCode(Id, FShakes);
}

void THtIdObjectDictionary::FreeObject(rtl::TObject* AObject) const {
  if (FOwns) delete AObject;
}

void THtIdObjectDictionary::Clear(int32_t Capacity) {
  FItems.Clear(Capacity, [this](rtl::TObject* Object) { FreeObject(Object); });
}

// If the id is already present, AObject is not taken over and remains the caller's to free.
int32_t THtIdObjectDictionary::Add(int32_t Id, rtl::TObject* AObject) {
  return IdTableAdd(FItems, CodeOf(Id), AObject);
}

void THtIdObjectDictionary::Put(int32_t Id, rtl::TObject* AObject) {
  const int32_t Slot = Add(Id, AObject);
  if (Slot >= 0) return;
  rtl::TObject* Old = std::exchange(FItems.Slot(~Slot).Obj, AObject);
  // Putting the same object again must not delete it, since the table still holds it.
  if (Old != AObject) FreeObject(Old);
}

// Null means either an absent id or a stored null; ContainsKey tells them apart.
rtl::TObject* THtIdObjectDictionary::Get(int32_t Id) const {
  const int32_t Slot = FItems.Find(CodeOf(Id));
  return Slot < 0 ? nullptr : FItems.Slot(Slot).Obj;
}

bool THtIdObjectDictionary::ContainsKey(int32_t Key) const {
  return FItems.Find(CodeOf(Key)) >= 0;
}

rtl::TObject* THtIdObjectDictionary::Extract(int32_t Id) {
  return IdTableExtract(FItems, CodeOf(Id));
}

void THtIdObjectDictionary::Remove(int32_t Id) {
  // The entry leaves the table before its object is deleted. An absent id yields null, which
  // delete ignores.
  FreeObject(Extract(Id));
}

rtl::TObject* THtIdObjectDictionary::GetNext(int32_t& AFromIndex) const {
  return IdTableGetNext(FItems, AFromIndex);
}

// THtIdPointerDictionary

THtIdPointerDictionary::THtIdPointerDictionary(int32_t Capacity, bool ShakesIds)
    : FItems(Capacity), FShakes(ShakesIds) {}

uint32_t THtIdPointerDictionary::CodeOf(int32_t Id) const {
  return IdTableCode(Id, FShakes);
}

void THtIdPointerDictionary::Clear(int32_t Capacity) {
  // Values are not owned, so the callback that receives each one does nothing.
  FItems.Clear(Capacity, [](void*) {});
}

int32_t THtIdPointerDictionary::Add(int32_t Id, void* AValue) {
  return IdTableAdd(FItems, CodeOf(Id), AValue);
}

void THtIdPointerDictionary::Put(int32_t Id, void* AValue) {
  const int32_t Slot = Add(Id, AValue);
  // The earlier pointer is overwritten without being freed.
  if (Slot < 0) FItems.Slot(~Slot).Obj = AValue;
}

void* THtIdPointerDictionary::Get(int32_t Id) const {
  const int32_t Slot = FItems.Find(CodeOf(Id));
  return Slot < 0 ? nullptr : FItems.Slot(Slot).Obj;
}

bool THtIdPointerDictionary::ContainsKey(int32_t Key) const {
  return FItems.Find(CodeOf(Key)) >= 0;
}

void* THtIdPointerDictionary::Extract(int32_t Id) {
  return IdTableExtract(FItems, CodeOf(Id));
}

void* THtIdPointerDictionary::GetNext(int32_t& AFromIndex) const {
  return IdTableGetNext(FItems, AFromIndex);
}

// TShaIntegerBox

TShaIntegerBox::TShaIntegerBox(int32_t Capacity, bool ShakesIds) : FItems(Capacity), FShakes(ShakesIds) {}

uint32_t TShaIntegerBox::CodeOf(int32_t Id) const {
  return IdTableCode(Id, FShakes);
}

void TShaIntegerBox::Clear(int32_t Capacity) {
  FItems.Clear(Capacity, [](THtNoValue) {});
}

int32_t TShaIntegerBox::Find(int32_t Id) const {
  return FItems.Find(CodeOf(Id));
}

int32_t TShaIntegerBox::Add(int32_t Id) {
  return IdTableAdd(FItems, CodeOf(Id), THtNoValue{});
}

void TShaIntegerBox::Remove(int32_t Id) {
  const int32_t Slot = Find(Id);
  if (Slot >= 0) FItems.DeleteAt(Slot);
}

// Turns the stored code back into the id. The end of the walk is reported as 0, which a stored id
// 0 also returns.
int32_t TShaIntegerBox::GetNext(int32_t& AFromIndex) const {
  const int32_t Slot = FItems.NextOccupied(AFromIndex);
  if (Slot < 0) return 0;
  const uint32_t Code = static_cast<uint32_t>(FItems.Slot(Slot).Key);
  return FShakes ? HtUnscrambleId(Code) : static_cast<int32_t>(Code);
}

}  // namespace vexo
