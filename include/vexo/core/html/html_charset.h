// Recognising the character set of an HTML text that was read through the system ANSI code page,
// and reading such a text again in the right one.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/core/html/html_encoding.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Whether p, turned into bytes with the system ANSI code page, holds UTF-8: true when at least one
// valid multi-byte sequence comes before the first byte that is not UTF-8 (or a zero byte).
VEXO_CORE_API bool IsUTF8(std::u16string_view p);

// Whether bytes that carry no byte-order mark are UTF-8: well-formed throughout and holding at
// least one character outside ASCII (plain ASCII reads the same in every supported page). Text in
// a single-byte page is almost never well-formed UTF-8 once it leaves ASCII.
VEXO_CORE_API bool IsUTF8Bytes(std::string_view Bytes);

// The number of characters of the UTF-8 byte-order mark at the start of s: 3 when s begins with
// the mark as read in code page 1251 or in the system ANSI code page, else 0.
VEXO_CORE_API int32_t Utf8ByteOrderMarkLength(std::u16string_view s);

// The code page a meta element's charset text names (lower case): "iso-8859-1" (and so
// "iso-8859-15") 1252, "iso-8859-2" 28592, "iso-8859-9" 1254, "koi8" 20866, "windows-" and a
// number, "gb2312" 936; 0 for anything else. UTF-8 is the caller's to test first.
VEXO_CORE_API uint32_t MetaCharsetCodePage(std::u16string_view Charset);

// The code page that a meta element among the first 1024 bytes of a page declares through
// "charset=" (MetaCharsetCodePage of the name); 0 without one, for UTF-8 and for an unknown name.
// A page that declares a single-byte page is read in it even when its bytes happen to be UTF-8.
VEXO_CORE_API uint32_t DeclaredMetaCodePage(std::string_view Bytes);

// Reads s, text that came from bytes through the system ANSI code page, again from those bytes:
// as UTF-8 for heUTF8 (ill-formed bytes become U+FFFD), in CodePage (0: the system's) for heANSI.
// False, with s unchanged, for other encodings, for a code page the conversions do not know, and
// when s holds characters that the system ANSI code page cannot have produced.
VEXO_CORE_API bool ReDecodeAnsiText(String& s, THtmlEncoding Encoding, uint32_t CodePage);

}  // namespace vexo
