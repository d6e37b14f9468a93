/*
 * Finds objects and untyped pointers by name in hash tables. The tables are given no separate copy
 * of the name: each comparison reads it from the stored item through FNameOfs, so an item's name
 * must stay as it was when added. The methods that take just a name hash it with FHash and go on
 * to the Hashed methods, which both classes build from the same StringTable templates. A direct
 * caller of a Hashed method must pass the hash FHash gives for that name. The classes differ in
 * what becomes of a replaced item: objects go to FreeObject, pointers are dropped.
 */
#include "vexo/core/base/string_dictionaries.h"

#include <utility>

#include "core/base/string_hashes.h"

namespace vexo {
namespace {

// A stored none has no name to compare, so it never matches.
template <class TValue, class TNameOf>
int32_t StringTableFind(const THtOpenTable<TValue>& Items, const TNameOf& NameOf, int32_t Hash,
                        std::u16string_view Name) {
  // The hash narrows the search and the name comparison settles it, so two names with the same
  // hash stay separate entries.
  return Items.Find(static_cast<uint32_t>(Hash),
                    [&](TValue Item) { return Item != nullptr && NameOf(Item) == Name; });
}

// Inserts, or replaces the item of an equal name (handing a different old one to Release).
template <class TValue, class TNameOf, class TRelease>
int32_t StringTableAdd(THtOpenTable<TValue>& Items, const TNameOf& NameOf, int32_t Hash,
                       std::u16string_view Name, TValue Value, TRelease Release) {
  // Growing comes before the search because a negative Found is handed on to InsertAt as the place
  // to insert. Growing in between would leave it describing the old layout.
  Items.GrowIfFull();
  const int32_t Found = StringTableFind(Items, NameOf, Hash, Name);
  if (Found < 0) return Items.InsertAt(Found, static_cast<uint32_t>(Hash), Value);
  // The slot stays where it is and only its item changes. An item added again under its own name
  // is not released, since the table still holds it.
  TValue Old = std::exchange(Items.Slot(Found).Obj, Value);
  if (Old != nullptr && Old != Value) Release(Old);
  return Found;
}

template <class TValue, class TNameOf>
TValue StringTableGet(const THtOpenTable<TValue>& Items, const TNameOf& NameOf, int32_t Hash,
                      std::u16string_view Name) {
  const int32_t Found = StringTableFind(Items, NameOf, Hash, Name);
  return Found < 0 ? nullptr : Items.Slot(Found).Obj;
}

template <class TValue, class TNameOf>
TValue StringTableExtract(THtOpenTable<TValue>& Items, const TNameOf& NameOf, int32_t Hash,
                          std::u16string_view Name) {
  const int32_t Found = StringTableFind(Items, NameOf, Hash, Name);
  if (Found < 0) return nullptr;
  // Read before DeleteAt gives the slot up. Release is not involved, so the item passes to the
  // caller alive.
  TValue Value = Items.Slot(Found).Obj;
  Items.DeleteAt(Found);
  return Value;
}

template <class TValue, class TProc>
void StringTableTraverse(const THtOpenTable<TValue>& Items, void* UserData, const TProc& TraverseProc) {
  int32_t From = 0;
  // NextOccupied moves From along itself, so the loop has no step of its own; a negative slot ends
  // it.
  for (int32_t Slot; (Slot = Items.NextOccupied(From)) >= 0;)
    TraverseProc(UserData, Items.Slot(Slot).Obj);
}

}  // namespace

// THtObjectDictionary

THtObjectDictionary::THtObjectDictionary(int32_t Capacity, bool OwnsObjects, THtNameOffset NameOffset,
                                         THtStringHashFunc HashFunc)
    : THtIdObjectDictionary(Capacity, OwnsObjects, false),
      FHash(HashFunc ? HashFunc : ShaPerfectHashAsm),
      FNameOfs(NameOffset) {}

// Value is written in either case: a missing name sets it to nullptr, so no earlier value survives
// a failed search.
bool THtObjectDictionary::Find(const String& Name, rtl::TObject*& Value) const {
  const int32_t Slot = FindHashed(FHash(Name), Name);
  Value = Slot < 0 ? nullptr : FItems.Slot(Slot).Obj;
  return Slot >= 0;
}

rtl::TObject* THtObjectDictionary::Get(const String& Name) const {
  return GetHashed(FHash(Name), Name);
}

bool THtObjectDictionary::ContainsKey(const String& Name) const {
  return FindHashed(FHash(Name), Name) >= 0;
}

int32_t THtObjectDictionary::Add(const String& Name, rtl::TObject* AObject) {
  return AddHashed(FHash(Name), Name, AObject);
}

int32_t THtObjectDictionary::Put(const String& Name, rtl::TObject* AObject) {
  return PutHashed(FHash(Name), Name, AObject);
}

// The key comes from the object itself, so its name must be set before the call. The result is the
// argument, not the slot that Add returns, which lets a caller create and store in one expression.
rtl::TObject* THtObjectDictionary::AddObject(rtl::TObject* AObject) {
  Add(FNameOfs(AObject), AObject);
  return AObject;
}

rtl::TObject* THtObjectDictionary::Extract(const String& Name) {
  return ExtractHashed(FHash(Name), Name);
}

void THtObjectDictionary::Remove(const String& Name) {
  RemoveHashed(FHash(Name), Name);
}

void THtObjectDictionary::Traverse(void* UserData, const THtTraverseProc& TraverseProc) const {
  StringTableTraverse(FItems, UserData, TraverseProc);
}

int32_t THtObjectDictionary::FindHashed(int32_t Hash, std::u16string_view Name) const {
  return StringTableFind(FItems, FNameOfs, Hash, Name);
}

// A replaced object goes to FreeObject; a caller that still needs it must extract it first.
int32_t THtObjectDictionary::AddHashed(int32_t Hash, std::u16string_view Name, rtl::TObject* AObject) {
  return StringTableAdd(FItems, FNameOfs, Hash, Name, AObject,
                        [this](rtl::TObject* Old) { FreeObject(Old); });
}

// Needs no code of its own, because adding already replaces the item of an equal name.
int32_t THtObjectDictionary::PutHashed(int32_t Hash, std::u16string_view Name, rtl::TObject* AObject) {
  return AddHashed(Hash, Name, AObject);
}

rtl::TObject* THtObjectDictionary::GetHashed(int32_t Hash, std::u16string_view Name) const {
  return StringTableGet(FItems, FNameOfs, Hash, Name);
}

rtl::TObject* THtObjectDictionary::ExtractHashed(int32_t Hash, std::u16string_view Name) {
  return StringTableExtract(FItems, FNameOfs, Hash, Name);
}

// The object is out of the table before FreeObject gets it, so a search made during its
// destruction cannot return it. A missing name passes nullptr on.
void THtObjectDictionary::RemoveHashed(int32_t Hash, std::u16string_view Name) {
  FreeObject(ExtractHashed(Hash, Name));
}

// THtPointerDictionary

THtPointerDictionary::THtPointerDictionary(int32_t Capacity, THtRecordNameOffset NameOffset,
                                           THtStringHashFunc HashFunc)
    : THtIdPointerDictionary(Capacity, false),
      FHash(HashFunc ? HashFunc : ShaPerfectHashAsm),
      FNameOfs(NameOffset) {}

bool THtPointerDictionary::Find(const String& Name, void*& Value) const {
  const int32_t Slot = FindHashed(FHash(Name), Name);
  Value = Slot < 0 ? nullptr : FItems.Slot(Slot).Obj;
  return Slot >= 0;
}

void* THtPointerDictionary::Get(const String& Name) const {
  return GetHashed(FHash(Name), Name);
}

bool THtPointerDictionary::ContainsKey(const String& Name) const {
  return FindHashed(FHash(Name), Name) >= 0;
}

int32_t THtPointerDictionary::Add(const String& Name, void* AValue) {
  return AddHashed(FHash(Name), Name, AValue);
}

int32_t THtPointerDictionary::Put(const String& Name, void* AValue) {
  return PutHashed(FHash(Name), Name, AValue);
}

// The record supplies the key and is also the stored value, so it must outlive its entry.
void* THtPointerDictionary::AddPointer(void* AValue) {
  Add(FNameOfs(AValue), AValue);
  return AValue;
}

void* THtPointerDictionary::Extract(const String& Name) {
  return ExtractHashed(FHash(Name), Name);
}

void THtPointerDictionary::Traverse(void* UserData, const THtPointerTraverseProc& TraverseProc) const {
  StringTableTraverse(FItems, UserData, TraverseProc);
}

int32_t THtPointerDictionary::FindHashed(int32_t Hash, std::u16string_view Name) const {
  return StringTableFind(FItems, FNameOfs, Hash, Name);
}

// The release step is empty because a void* does not tell how to free what it points to. A
// displaced pointer stays the caller's to free.
int32_t THtPointerDictionary::AddHashed(int32_t Hash, std::u16string_view Name, void* AValue) {
  return StringTableAdd(FItems, FNameOfs, Hash, Name, AValue, [](void*) {});
}

int32_t THtPointerDictionary::PutHashed(int32_t Hash, std::u16string_view Name, void* AValue) {
  return AddHashed(Hash, Name, AValue);
}

void* THtPointerDictionary::GetHashed(int32_t Hash, std::u16string_view Name) const {
  return StringTableGet(FItems, FNameOfs, Hash, Name);
}

void* THtPointerDictionary::ExtractHashed(int32_t Hash, std::u16string_view Name) {
  return StringTableExtract(FItems, FNameOfs, Hash, Name);
}

}  // namespace vexo
