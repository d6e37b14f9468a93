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
// The first letter of each word of s in title case, keeping the length; Before is the character
// the text follows in its line, or 0 where it opens it.
String CapitalizedKeepingLength(const String& s, char16_t Before);
// s under a text-transform: lower-cased, upper-cased or capitalized keeping its length, else as it
// is. Before is the character the text follows, which tells whether s starts in a word.
String CaseTransformed(const String& s, TCSSTextTransform Transform, char16_t Before = 0);

}  // namespace vexo
