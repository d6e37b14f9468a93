// Putting HTML that is already UTF-8 on the clipboard.
#pragma once

#include <string>

#include "vexo/core/export.h"

namespace vexo {

// The "HTML Format" block (see vexo/win/clipboard.h) around `html`, which is UTF-8.
VEXO_CORE_API std::string HTMLClipboardHeader(const std::string& html);

// What THtClipboard::SetHTML does, for HTML that is already UTF-8 bytes. `Text` is UTF-8 as well.
VEXO_CORE_API void CopyHTMLToClipBoard(const std::string& Text, const std::string& HTML);

}  // namespace vexo
