// Case mapping that keeps a text's length in UTF-16 units, so that every position names the same
// character before and after.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

// Unicode simple case mapping, one code point for one; a code point whose mapping would change the
// length keeps its character ("ß" stays under upper-casing).
String LowerCaseKeepingLength(const String& s);
String UpperCaseKeepingLength(const String& s);
// s under a text-transform: lower- or upper-cased keeping its length, else as it is.
String CaseTransformed(const String& s, TCSSTextTransform Transform);

}  // namespace vexo
