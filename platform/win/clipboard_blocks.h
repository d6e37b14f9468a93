// The layouts of the clipboard's text blocks, for the back-ends and the text routines of
// clipboard.h.
//
// Blocks may come from other programs, so readers stop at the first terminator or at the block's
// end, whichever comes first.
#pragma once

#include <string_view>

#include "vexo/rtl/types.h"

namespace vexo::win {

// The bytes before the first 0 (all of them when there is none).
std::string_view ZeroTerminatedBytes(const rtl::TBytes& block);
// The UTF-16 LE code units before the first 0 unit; an odd last byte is dropped.
String ZeroTerminatedUnicode(const rtl::TBytes& block);

// `bytes` and a terminating 0 (length + 1 bytes).
rtl::TBytes ZeroTerminatedBlock(std::string_view bytes);
// `text` as UTF-16 LE and a terminating 0 unit (2 x length + 2 bytes).
rtl::TBytes UnicodeTextBlock(std::u16string_view text);

}  // namespace vexo::win
