// The one writer of HTML and text to the clipboard behind SetHTML and CopyHTMLToClipBoard.
#pragma once

#include <string>

#include "vexo/rtl/types.h"

namespace vexo::detail {

// Empties the clipboard and puts "HTML Format" (a non-empty HTML wrapped in its header), then
// CF_TEXT in the system code page and CF_UNICODETEXT (for a non-empty text).
void WriteHtmlAndTextToClipboard(const std::string& htmlUtf8, const String& text);

}  // namespace vexo::detail
