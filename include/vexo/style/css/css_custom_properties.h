// The custom properties ("--name: value") an element holds, every var() among them resolved.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "vexo/core/export.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_value.h"

namespace vexo {

// Immutable once computed: an element that declares none shares its parent's.
class VEXO_CORE_API TCSSCustomProperties : public rtl::TInterfacedObject {
 public:
  // The value by name (names compare as written); null for a property the element lacks.
  const String* Find(std::u16string_view Name) const;
  bool Empty() const { return fValues.empty(); }
  friend bool operator==(const TCSSCustomProperties& A, const TCSSCustomProperties& B) {
    return A.fValues == B.fValues;
  }

  // Inherited, with Declared (custom property declarations, in cascade order: the last one of a
  // name wins) over it. "initial" removes a property, "inherit" and "unset" keep the inherited
  // value. References among the declared values are resolved; a value whose references fail or
  // form a cycle is removed, as if never declared. Inherited itself when the declarations change
  // nothing of it; null when the result holds nothing.
  static rtl::TRefPtr<TCSSCustomProperties> Compute(const rtl::TRefPtr<TCSSCustomProperties>& Inherited,
                                                    std::span<const TCSSValue* const> Declared);

 private:
  struct THash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  std::unordered_map<String, String, THash, std::equal_to<>> fValues;
};

using TCSSCustomPropertiesRef = rtl::TRefPtr<TCSSCustomProperties>;

}  // namespace vexo
