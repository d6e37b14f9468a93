// String hashes over UTF-16 code units, modulo 2^32. Their values decide the slot order of the
// string tables, which iteration exposes, so the formulas are fixed.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/rtl/types.h"

namespace vexo {

// h = h * 0x3E0F83E1 + c + 0x59D65D2F per code unit, then h * 0x90C03487; "" gives 0.
int32_t ShaPerfectHash(const String& s);
// The same values as ShaPerfectHash, four code units per step; the string tables' default.
int32_t ShaPerfectHashAsm(const String& s);
// h = h * a + c, a = a * 378551 from a = 63689.
int32_t RSHash(const String& s);
// RSHash of any run of code units.
int32_t RSHashOf(std::u16string_view s);
// Jenkins' one-at-a-time hash.
int32_t JenkinsHash(const String& s);

}  // namespace vexo
