// The clipboard service: formats identified by number, each holding one block of bytes.
//
// A thread opens the clipboard before it empties it, puts data on it or reads data from it, and
// closes it afterwards; while one thread has it open, others cannot open it. Availability and
// format registration need no opening. Failures raise rtl::EOSError with the system's message.
//
// The data lives in the back-end chosen with SelectBackend: an in-process store (headless) or the
// X server's CLIPBOARD selection (X11), where other programs' data arrives converted to the
// formats below and this process's data is offered to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vexo/rtl/types.h"
#include "vexo/win/export.h"

namespace vexo::win {

using TClipboardFormat = uint32_t;

constexpr TClipboardFormat CF_TEXT = 1;          // bytes in the system ANSI code page, 0-terminated
constexpr TClipboardFormat CF_BITMAP = 2;        // a picture; read as its DIB
constexpr TClipboardFormat CF_DIB = 8;           // BITMAPINFOHEADER, colour table or masks, pixels
constexpr TClipboardFormat CF_UNICODETEXT = 13;  // UTF-16 LE, 0-terminated

// Names of the registered formats that the back-ends convert.
inline constexpr std::u16string_view kHtmlClipboardFormatName = u"HTML Format";
inline constexpr std::u16string_view kRtfClipboardFormatName = u"Rich Text Format";
inline constexpr std::u16string_view kPngClipboardFormatName = u"PNG";

// Registered formats take ids from here on.
constexpr TClipboardFormat kFirstRegisteredFormat = 0xC000;

// Largest block taken from another program; a bigger one counts as absent.
constexpr uint64_t kClipboardTransferCap = uint64_t{256} << 20;

// A block read from the clipboard. It stays valid while held, whatever happens to the clipboard.
using TClipboardData = std::shared_ptr<const rtl::TBytes>;

VEXO_WIN_API void
OpenClipboard();  // EOSError while another thread has it open; again on the same thread is fine
VEXO_WIN_API void CloseClipboard();  // EOSError when the calling thread has not opened it
VEXO_WIN_API void
EmptyClipboard();  // EOSError when not open here, or when the back-end cannot take ownership

// The id of a format name, the same for the same name during the process (names compare exactly).
// rtl::EOSError for an empty name.
VEXO_WIN_API TClipboardFormat RegisterClipboardFormat(std::u16string_view name);
VEXO_WIN_API bool IsClipboardFormatAvailable(TClipboardFormat format);

// The block of a format; null when the format is absent. EOSError when not open here.
VEXO_WIN_API TClipboardData GetClipboardData(TClipboardFormat format);
// Hands the block to the clipboard, replacing that format's data. EOSError when not open here.
VEXO_WIN_API void SetClipboardData(TClipboardFormat format, rtl::TBytes block);

// A zeroed block of `size` bytes; EOSError when the memory cannot be had.
VEXO_WIN_API rtl::TBytes AllocClipboardBlock(size_t size);

// Text formats hold their text and a terminator: CF_UNICODETEXT UTF-16 LE and a 0 unit, CF_TEXT
// and the registered text formats bytes and a 0 byte. These read such a block up to its first
// terminator (empty when the format is absent) and write one. EOSError when not open here.
VEXO_WIN_API std::string GetClipboardBytes(TClipboardFormat format);
VEXO_WIN_API String GetClipboardUnicode();
VEXO_WIN_API void SetClipboardBytes(TClipboardFormat format, std::string_view bytes);
VEXO_WIN_API void SetClipboardUnicode(std::u16string_view text);

// The "HTML Format" block around a UTF-8 fragment: a header of byte offsets, then the fragment
// between "<!--StartFragment-->" and "<!--EndFragment-->".
VEXO_WIN_API std::string HtmlFormatBlock(std::string_view fragmentUtf8);

// Holds the clipboard open for its lifetime. Close() reports a failed close; a session that ends
// without Close() (an exception on the way) closes quietly.
class VEXO_WIN_API TClipboardSession {
 public:
  TClipboardSession() { OpenClipboard(); }
  ~TClipboardSession();
  TClipboardSession(const TClipboardSession&) = delete;
  TClipboardSession& operator=(const TClipboardSession&) = delete;

  void Close();

 private:
  bool fOpen = true;
};

}  // namespace vexo::win
