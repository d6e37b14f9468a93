// Two ready-made string tables: name -> object and name -> float.
#pragma once

#include <cstdint>
#include <utility>

#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/export.h"
#include "vexo/rtl/object.h"

namespace vexo {

// A name with an object the pair does not own.
class VEXO_CORE_API THtNameObjectPair : public rtl::TObject {
 public:
  THtNameObjectPair(String AName, rtl::TObject* AValue) : Name(std::move(AName)), Value(AValue) {}

  static THtNameOffset NameOffset() { return HtClassFieldOffset(&THtNameObjectPair::Name); }

  String Name;
  rtl::TObject* Value;
};

// A name -> object hash table (one owned pair per name). It is unrelated to rtl::TStringList and
// TFastStringList: no order, no duplicates, no list interface.
//
// GetObject looks up the lower-case form of the name, HasKey the name as given: callers store
// lower-case names.
class VEXO_CORE_API THtStringList : public THtObjectDictionary {
 public:
  THtStringList();

  // Stores a new pair under Name; an earlier pair of that name is freed.
  void Add(const String& Name, rtl::TObject* AObject);
  void AddKey(const String& Name) { Add(Name, nullptr); }
  bool HasKey(const String& Name) const { return ContainsKey(Name); }
  rtl::TObject* GetObject(const String& Name) const;
};

class VEXO_CORE_API THtSingleRec : public rtl::TObject {
 public:
  THtSingleRec(String AName, float AValue) : Name(std::move(AName)), Value(AValue) {}

  String Name;
  float Value;
};

// Name -> float (the text-width caches).
class VEXO_CORE_API THtSingleList : public THtObjectDictionary {
 public:
  THtSingleList();

  // Stores w under s, replacing an earlier value.
  void AddWidth(const String& s, float w);
  // The stored value, or -1 when absent.
  float GetWidth(const String& s) const;
};

}  // namespace vexo
