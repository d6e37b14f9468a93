/*
 * Wraps HTML in the clipboard's header and copies a UTF-8 pair of text and HTML.
 */
#include "vexo/core/io/html_clipboard.h"

#include "core/io/clipboard_writer.h"
#include "vexo/rtl/unicode.h"
#include "vexo/win/clipboard.h"

namespace vexo {

std::string HTMLClipboardHeader(const std::string& html) {
  return win::HtmlFormatBlock(html);
}

// Text comes first here, but HTML first in the writer.
void CopyHTMLToClipBoard(const std::string& Text, const std::string& HTML) {
  detail::WriteHtmlAndTextToClipboard(HTML, rtl::UTF8Decode(Text));
}

}  // namespace vexo
