// Colours written in HTML and CSS text, read and written back.
//
// Colours are 0xAARRGGBB. The readers never fail: text that names no colour gives 1, which
// callers take as no colour; "none" gives 0x1FFFFFFF (unset) and "transparent" 0x00FFFFFF.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// "" gives opaque black. "#" and 3 digits (each one doubled), 6 or 7 digits (the first six, opaque)
// or 8 and more (the first eight, alpha first); any other count or a character that is no digit
// gives 1. Other text is lowered and looked up as a colour name, then as a system colour name,
// then read as digits as if "#" stood in front.
VEXO_CORE_API uint32_t htmlHextoColor(std::u16string_view s);
// The same; SysColor is 1 when the colour came from a system colour name, else 0.
VEXO_CORE_API uint32_t htmlHextoColorSys(std::u16string_view s, int32_t& SysColor);

// Six upper-case hexadecimal digits RRGGBB; the alpha is dropped.
VEXO_CORE_API String htmlColortoHex(uint32_t c);
// "#RRGGBB" for an opaque colour, else "rgba(r,g,b,a)" with a = alpha / 255 to one or two
// decimals ("rgba(255,0,0,0.5)").
VEXO_CORE_API String htmlColortoStr(uint32_t c);

}  // namespace vexo
