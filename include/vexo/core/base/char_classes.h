// Character classes used by line breaking, text measurement and the editors.
#pragma once

#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/types.h"

namespace vexo {

// CJK unified ideographs (U+4E00..U+9FFF) and compatibility ideographs (U+F900..U+FAFF).
VEXO_CORE_API bool IsChinese(Char c);
// True when any code unit of s is an ideograph in the sense of IsChinese.
VEXO_CORE_API bool HasChinese(const String& s);
// Unicode letters: general category L.
VEXO_CORE_API bool IsLetter(Char c);
// Marks that join the character before them (general categories Mn, Mc and Me).
VEXO_CORE_API bool IsCombiningMark(char32_t c);
// The cells text takes in a fixed-pitch font: one per character, none for the marks that join the
// character before them, nor for format and other default-ignorable characters, which draw nothing.
VEXO_CORE_API int32_t FixedPitchCells(std::u16string_view Text);
// The first half of a surrogate pair (U+D800..U+DBFF).
using rtl::IsHighSurrogate;

}  // namespace vexo
