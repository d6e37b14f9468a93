// Names of enumeration members, for keyword look-up and for writing enumerations as text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

class VEXO_RTL_API TEnumInfo {
 public:
  // Member names in ordinal order, as spelled in the code ("dsInlineBlock").
  TEnumInfo(std::initializer_list<const char16_t*> names);

  int32_t Count() const { return static_cast<int32_t>(fNames.size()); }
  const String& Name(int32_t ordinal) const { return fNames.at(ordinal); }
  // The ordinal of the member named `name`, ignoring ASCII case; -1 when none is.
  int32_t IndexOf(std::u16string_view name) const;

 private:
  std::vector<String> fNames;
};

// The name table of an enumeration; declare one with VEXO_ENUM_INFO(E, u"...", ...).
template <class E>
const TEnumInfo& EnumInfo();

// The C++ name VEXO_ENUM_INFO was given for E (as written, perhaps qualified); empty for other types.
// Run-time type information describes such enumerations with their unqualified name and this table.
template <class E>
inline constexpr std::u16string_view kEnumInfoDeclaredName{};

}  // namespace vexo::rtl

// Use at global scope: VEXO_ENUM_INFO(vexo::TDisplayStyle, u"dsNone", u"dsBlock", ...)
#define VEXO_ENUM_INFO(E, ...)                                            \
  namespace vexo::rtl {                                                   \
  template <>                                                             \
  inline const TEnumInfo& EnumInfo<E>() {                                 \
    static const TEnumInfo info{__VA_ARGS__};                             \
    return info;                                                          \
  }                                                                       \
  template <>                                                             \
  inline constexpr std::u16string_view kEnumInfoDeclaredName<E> = u"" #E; \
  }
