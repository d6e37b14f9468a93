// The layouts of the clipboard's text blocks.
//
// Blocks may come from other programs, so readers stop at the first terminator or at the block's
// end, whichever comes first.
#pragma once

#include <string_view>

#include "vexo/rtl/types.h"
#include "vexo/win/export.h"

namespace vexo::win {

// The bytes before the first 0 (all of them when there is none).
VEXO_WIN_API std::string_view ZeroTerminatedBytes(const rtl::TBytes& block);
// The UTF-16 LE code units before the first 0 unit; an odd last byte is dropped.
VEXO_WIN_API String ZeroTerminatedUnicode(const rtl::TBytes& block);

// `bytes` and a terminating 0 (length + 1 bytes).
VEXO_WIN_API rtl::TBytes ZeroTerminatedBlock(std::string_view bytes);
// `text` as UTF-16 LE and a terminating 0 unit (2 x length + 2 bytes).
VEXO_WIN_API rtl::TBytes UnicodeTextBlock(std::u16string_view text);

}  // namespace vexo::win
