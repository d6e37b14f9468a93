// String-keyed hash tables whose key is a String member of every stored object or record.
//
// A slot's key is the hash of the name; names are compared (ordinal, case-sensitive) only on
// equal hashes, through the stored item. Add and Put of a present name replace the stored item
// and answer its slot. An item must be stored under the name its key member holds.
//
// Every name operation hashes the name and calls its hashed variant; callers that look the same
// name up in several tables may hash it once and call those directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "vexo/core/base/id_dictionaries.h"
#include "vexo/core/base/name_offset.h"
#include "vexo/core/export.h"
#include "vexo/rtl/object.h"

namespace vexo {

using THtStringHashFunc = int32_t (*)(const String&);
using THtTraverseProc = std::function<void(void* UserData, rtl::TObject* Value)>;
using THtPointerTraverseProc = std::function<void(void* UserData, void* Value)>;

class VEXO_CORE_API THtObjectDictionary : public THtIdObjectDictionary {
 public:
  // No HashFunc selects ShaPerfectHashAsm.
  THtObjectDictionary(int32_t Capacity, bool OwnsObjects, THtNameOffset NameOffset,
                      THtStringHashFunc HashFunc = nullptr);

  bool Find(const String& Name, rtl::TObject*& Value) const;
  rtl::TObject* Get(const String& Name) const;
  bool ContainsKey(const String& Name) const;
  // Stores AObject under Name or replaces the object stored there (an owning table frees the old
  // one); answers the slot either way.
  int32_t Add(const String& Name, rtl::TObject* AObject);
  int32_t Put(const String& Name, rtl::TObject* AObject);
  // Add under AObject's own key; answers AObject.
  rtl::TObject* AddObject(rtl::TObject* AObject);
  rtl::TObject* Extract(const String& Name);
  void Remove(const String& Name);
  // Calls TraverseProc for every stored object, in slot order.
  void Traverse(void* UserData, const THtTraverseProc& TraverseProc) const;

  // The slot, or the one's complement of the slot where Name belongs.
  int32_t FindHashed(int32_t Hash, std::u16string_view Name) const;
  int32_t AddHashed(int32_t Hash, std::u16string_view Name, rtl::TObject* AObject);
  int32_t PutHashed(int32_t Hash, std::u16string_view Name, rtl::TObject* AObject);
  rtl::TObject* GetHashed(int32_t Hash, std::u16string_view Name) const;
  rtl::TObject* ExtractHashed(int32_t Hash, std::u16string_view Name);
  void RemoveHashed(int32_t Hash, std::u16string_view Name);

 protected:
  THtStringHashFunc FHash;
  THtNameOffset FNameOfs;
};

class VEXO_CORE_API THtPointerDictionary : public THtIdPointerDictionary {
 public:
  // No HashFunc selects ShaPerfectHashAsm.
  THtPointerDictionary(int32_t Capacity, THtRecordNameOffset NameOffset,
                       THtStringHashFunc HashFunc = nullptr);

  bool Find(const String& Name, void*& Value) const;
  void* Get(const String& Name) const;
  bool ContainsKey(const String& Name) const;
  // Stores AValue under Name or replaces the pointer stored there; answers the slot either way.
  int32_t Add(const String& Name, void* AValue);
  int32_t Put(const String& Name, void* AValue);
  // Add under the record's own key; answers AValue.
  void* AddPointer(void* AValue);
  void* Extract(const String& Name);
  void Remove(const String& Name) { Extract(Name); }
  void Traverse(void* UserData, const THtPointerTraverseProc& TraverseProc) const;

  int32_t FindHashed(int32_t Hash, std::u16string_view Name) const;
  int32_t AddHashed(int32_t Hash, std::u16string_view Name, void* AValue);
  int32_t PutHashed(int32_t Hash, std::u16string_view Name, void* AValue);
  void* GetHashed(int32_t Hash, std::u16string_view Name) const;
  void* ExtractHashed(int32_t Hash, std::u16string_view Name);
  void RemoveHashed(int32_t Hash, std::u16string_view Name) { ExtractHashed(Hash, Name); }

 protected:
  THtStringHashFunc FHash;
  THtRecordNameOffset FNameOfs;
};

}  // namespace vexo
