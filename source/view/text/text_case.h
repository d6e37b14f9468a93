// Case mapping that keeps a text's length in UTF-16 units, so that every position names the same
// character before and after.
#pragma once

#include "vexo/rtl/types.h"

namespace vexo {

// Unicode simple case mapping, one code point for one; a code point whose mapping would change the
// length keeps its character ("ß" stays under upper-casing).
String LowerCaseKeepingLength(const String& s);
String UpperCaseKeepingLength(const String& s);

}  // namespace vexo
