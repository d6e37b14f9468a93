// Finding a published member of a described class by name, for the reflection tests.
#pragma once

#include "vexo/rtl/typinfo.h"

namespace vexo::tests {

// The member of Info named Name; null when it has none.
inline const rtl::TMemberInfo* Member(const rtl::TTypeInfo& Info, const String& Name) {
  for (const rtl::TMemberInfo& member : Info.Members())
    if (member.Name() == Name) return &member;
  return nullptr;
}

}  // namespace vexo::tests
