/*
 * Keeps a list of names in order and finds a name's position with SameText.
 */
#include "vexo/rtl/enuminfo.h"

#include "vexo/rtl/sysutils.h"

namespace vexo::rtl {

TEnumInfo::TEnumInfo(std::initializer_list<const char16_t*> names) {
  fNames.reserve(names.size());
  for (const char16_t* name : names) fNames.emplace_back(name);
}

// The first match wins; -1 means no match.
int32_t TEnumInfo::IndexOf(std::u16string_view name) const {
  for (size_t i = 0; i < fNames.size(); ++i) {
    if (SameText(fNames[i], name)) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace vexo::rtl
