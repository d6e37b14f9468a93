// Whole files as strings. Failures raise the rtl file-stream errors.
#pragma once

#include <string>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// The file's bytes, undecoded.
VEXO_CORE_API std::string FileToStrA(const String& fileName);
// The file's text: FF FE gives UTF-16 LE, FE FF UTF-16 BE, EF BB BF UTF-8 (marks dropped);
// a second byte 0 without a mark gives UTF-16 LE from the start; anything else is read in the
// system's ANSI code page. An odd trailing byte of UTF-16 is dropped.
VEXO_CORE_API String FileToStr(const String& fileName);
// Writes FF FE and the UTF-16 LE code units of `s`.
VEXO_CORE_API void StrtoFile(const String& s, const String& fileName);
// Write the bytes of an ANSI or raw byte string.
VEXO_CORE_API void StrtoFileA(const std::string& s, const String& fileName);
VEXO_CORE_API void StrtoFileR(const std::string& s, const String& fileName);

}  // namespace vexo
