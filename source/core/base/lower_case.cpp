/*
 * Lowers names in place, unit by unit, so their length never changes.
 */
#include "core/base/lower_case.h"

#include "vexo/core/base/string_utils.h"

namespace vexo {

void vLower(String& s) {
  for (Char& c : s)
    c = CharLower(c);
}

void hLower(String& s) {
  vLower(s);
}

}  // namespace vexo
