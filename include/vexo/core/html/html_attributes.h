// THtAttributes: the attributes of one element, kept sorted by name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vexo/core/base/fast_raw_string.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/core/export.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

struct VEXO_CORE_API THtAttribute {
  String Name;
  String Value;
};

using THtAttributeList = std::vector<THtAttribute, rtl::TArenaAllocator<THtAttribute>>;

// The list is sorted by name in ordinal order of UTF-16 units. Unless CaseSensitive is set, names
// are stored with A-Z lowered and looked up the same way. Only Add makes several entries with one
// name; look-ups then find the one added last.
class VEXO_CORE_API THtAttributes : public rtl::TObject, public rtl::TArenaObject {
 public:
  THtAttributes() = default;

  // Set before the first attribute goes in: stored names are not re-lowered when it changes.
  bool CaseSensitive = false;

  int32_t Count() const { return static_cast<int32_t>(fList.size()); }
  const THtAttributeList& List() const { return fList; }

  // True with the index of the first entry named AttrName, or false with the index where such an
  // entry would go (0 for an empty list or an empty name).
  bool Find(const String& AttrName, int32_t& Index) const;
  // Inserts before any entries of the same name, without replacing them.
  void Add(const String& AttrName, const String& AttrValue);
  // Replaces the value of the first entry of that name, or inserts a new entry.
  void SetAttribute(const String& Name, const String& Value);
  // "" when absent.
  String GetAttribute(const String& Name) const;
  // The stored value GetAttribute copies; null when absent.
  const String* FindValue(std::u16string_view Name) const;
  // Removes the first entry of that name, if any.
  void ClearAttr(const String& Name);
  void Clear() { fList.clear(); }
  // -1 when absent.
  int32_t Indexof(const String& AttrName) const;

  // An index outside the list raises rtl::ERangeError.
  const String& GetName(int32_t i) const;
  const String& GetValue(int32_t i) const;
  void SetValue(int32_t i, const String& v);
  const THtAttribute& GetItem(int32_t i) const;

  // name="value" pairs joined by one blank, values encoded for a double-quoted attribute.
  String AsString() const;
  // Appends " " and name="value" per attribute; an attribute of a case-insensitive list whose value
  // repeats its name (ignoring case) is written as the value alone, the bare form.
  void FastAsString(TFastString& FS) const;
  // The same as UTF-8, always in the name="value" form.
  void FastAsUTF8String(TFastRawString& FS) const;

 private:
  // The name as stored: A-Z lowered unless CaseSensitive.
  String StoredName(std::u16string_view Name) const;
  // Whether Name is already in its stored form, so that it is looked up without a copy.
  bool IsStoredForm(std::u16string_view Name) const;
  bool FindStored(std::u16string_view Name, int32_t& Index) const;
  void CheckIndex(int32_t i) const;

  THtAttributeList fList;
};

}  // namespace vexo
