/*
 * Builds the clipboard forms of one HTML and text pair and stores them within a single session.
 */
#include "core/io/clipboard_writer.h"

#include "vexo/core/io/html_clipboard.h"
#include "vexo/rtl/codepages.h"
#include "vexo/win/clipboard.h"

namespace vexo::detail {
namespace {

// A text with line breaks gets one at its end too, in the Unicode form only.
String ClipboardUnicodeText(const String& text) {
  if (text.find(u"\r\n") == String::npos || text.ends_with(u"\r\n")) return text;
  return text + u"\r\n";
}

}  // namespace

void WriteHtmlAndTextToClipboard(const std::string& htmlUtf8, const String& text) {
  win::TClipboardSession session;
  // Empty HTML must skip the header, which would otherwise turn it into a non-empty block and get
  // it stored.
  const std::string block = htmlUtf8.empty() ? std::string() : HTMLClipboardHeader(htmlUtf8);
  const std::string ansi = rtl::StringToBytes(text, rtl::DefaultSystemCodePage());
  const win::TClipboardFormat htmlFormat = win::RegisterClipboardFormat(win::kHtmlClipboardFormatName);
  // The HTML block and the code page bytes are ready by now, so an exception while building them
  // leaves the old contents in place.
  win::EmptyClipboard();
  if (!block.empty()) win::SetClipboardBytes(htmlFormat, block);
  if (!ansi.empty()) win::SetClipboardBytes(win::CF_TEXT, ansi);
  if (!text.empty()) win::SetClipboardUnicode(ClipboardUnicodeText(text));
  session.Close();
}

}  // namespace vexo::detail
