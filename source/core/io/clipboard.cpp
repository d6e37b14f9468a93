/*
 * Puts HTML and text on the system clipboard, reads HTML, text and bitmaps back, and tells which
 * kinds are on offer. The queries ask by format alone and open no session here, while each getter
 * reads inside a session that it closes before returning.
 */
#include "vexo/core/io/clipboard.h"

#include <algorithm>
#include <array>

#include "core/io/clipboard_writer.h"
#include "vexo/gfx/bmp.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/unicode.h"
#include "vexo/win/clipboard.h"

namespace vexo {
namespace {

bool ClipboardOffers(win::TClipboardFormat format) {
  return win::IsClipboardFormatAvailable(format);
}

// A named format has no fixed number; registering a name that is already known returns its
// existing number.
bool ClipboardOffers(std::u16string_view formatName) {
  return win::IsClipboardFormatAvailable(win::RegisterClipboardFormat(formatName));
}

}  // namespace

void THtClipboard::SetHTML(const String& AHTML, const String& AText) {
  detail::WriteHtmlAndTextToClipboard(rtl::UTF8Encode(AHTML), AText);
}

bool THtClipboard::HasHTML() {
  return ClipboardOffers(win::kHtmlClipboardFormatName);
}

bool THtClipboard::HasText() {
  return ClipboardOffers(win::CF_UNICODETEXT) || ClipboardOffers(win::CF_TEXT);
}

bool THtClipboard::HasImage() {
  static constexpr std::array<std::u16string_view, 4> kImageFormatNames = {win::kPngClipboardFormatName,
                                                                           u"JPEG", u"JPG", u"GIF"};
  const bool picture = ClipboardOffers(win::CF_BITMAP) || ClipboardOffers(win::CF_DIB) ||
                       std::any_of(kImageFormatNames.begin(), kImageFormatNames.end(),
                                   [](std::u16string_view name) { return ClipboardOffers(name); });
  // A picture offered together with rich text does not count as an image.
  return picture && !ClipboardOffers(win::kRtfClipboardFormatName);
}

String THtClipboard::GetHTML() {
  const win::TClipboardFormat htmlFormat = win::RegisterClipboardFormat(win::kHtmlClipboardFormatName);
  win::TClipboardSession session;
  const String html = rtl::UTF8Decode(win::GetClipboardBytes(htmlFormat));
  session.Close();
  return html;
}

String THtClipboard::GetText() {
  win::TClipboardSession session;
  String text;
  // Unicode is preferred because the other form holds only what the system code page can express.
  // With neither on offer the result is empty.
  if (ClipboardOffers(win::CF_UNICODETEXT)) {
    text = win::GetClipboardUnicode();
  } else if (ClipboardOffers(win::CF_TEXT)) {
    text = rtl::BytesToString(win::GetClipboardBytes(win::CF_TEXT), rtl::DefaultSystemCodePage());
  }
  session.Close();
  return text;
}

rtl::TBytes THtClipboard::GetBitmap() {
  win::TClipboardSession session;
  const win::TClipboardData dib = win::GetClipboardData(win::CF_DIB);
  session.Close();
  // Without a CF_DIB entry the result is empty, even where HasImage was true because of a PNG or
  // GIF.
  return dib ? gfx::BmpFileOfDib(*dib) : rtl::TBytes();
}

}  // namespace vexo
