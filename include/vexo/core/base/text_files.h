// Whole files as strings. Failures raise the rtl file-stream errors.
#pragma once

#include <string>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// The file's bytes, undecoded.
VEXO_CORE_API std::string FileToStrA(const String& fileName);
// The file's text, decoded by TextFromBytes.
VEXO_CORE_API String FileToStr(const String& fileName);
// FF FE gives UTF-16 LE, FE FF UTF-16 BE, EF BB BF UTF-8 (marks dropped); a second byte 0 without
// a mark gives UTF-16 LE from the start; anything else is read in the system's ANSI code page.
VEXO_CORE_API String TextFromBytes(std::string_view bytes);
// The UTF-16 code units of bytes, with no mark; an odd trailing byte is dropped.
VEXO_CORE_API String TextFromUTF16(std::string_view bytes, bool bigEndian);
// Writes FF FE and the UTF-16 LE code units of `s`.
VEXO_CORE_API void StrtoFile(const String& s, const String& fileName);
// Write the bytes of an ANSI or raw byte string.
VEXO_CORE_API void StrtoFileA(const std::string& s, const String& fileName);
VEXO_CORE_API void StrtoFileR(const std::string& s, const String& fileName);

}  // namespace vexo
