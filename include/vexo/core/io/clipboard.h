// Copy and paste of HTML, text and pictures through the clipboard.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Class operations only. Each operation that reads or writes data opens the clipboard for the
// calling thread and closes it again on every path; HasHTML, HasText and HasImage do not open it.
// Opening, closing and memory failures raise rtl::EOSError; a missing format gives an empty result.
class VEXO_CORE_API THtClipboard {
 public:
  THtClipboard() = delete;

  // Replaces the clipboard's contents by "HTML Format" (when AHTML is not empty) and the text as
  // CF_TEXT and CF_UNICODETEXT (when AText is not empty).
  static void SetHTML(const String& AHTML, const String& AText);

  static bool HasHTML();
  // Unicode or ANSI text is offered.
  static bool HasText();
  // A bitmap, a DIB, "PNG", "JPEG", "JPG" or "GIF" is offered and "Rich Text Format" is not: rich
  // text that carries pictures counts as text.
  static bool HasImage();

  // The whole "HTML Format" block decoded from UTF-8, header included.
  static String GetHTML();
  // The Unicode text, else the ANSI text read in the system code page.
  static String GetText();
  // The clipboard's DIB as the bytes of a BMP file; empty without a usable DIB.
  static rtl::TBytes GetBitmap();
};

}  // namespace vexo
