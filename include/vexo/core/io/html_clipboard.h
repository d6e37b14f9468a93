// Putting HTML that is already UTF-8 on the clipboard.
#pragma once

#include <string>

namespace vexo {

// The "HTML Format" block (see vexo/win/html_format.h) around `html`, which is UTF-8.
std::string HTMLClipboardHeader(const std::string& html);

// What THtClipboard::SetHTML does, for HTML that is already UTF-8 bytes. `Text` is UTF-8 as well.
void CopyHTMLToClipBoard(const std::string& Text, const std::string& HTML);

}  // namespace vexo
