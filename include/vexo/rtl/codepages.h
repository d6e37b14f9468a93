// Conversions between UTF-16 and Windows code pages.
//
// Single-byte pages round-trip every byte: a byte the page leaves undefined maps to the
// private-use code point U+F700 + byte and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexo/rtl/export.h"
#include "vexo/rtl/types.h"

namespace vexo::rtl {

// Code page 0 stands for DefaultSystemCodePage().
constexpr uint32_t CP_ACP = 0;
constexpr uint32_t CP_UTF8 = 65001;

// The process-wide "system ANSI code page"; 1252 unless the host changes it. Setting an
// unsupported page (or CP_ACP) raises EEncodingError.
VEXO_RTL_API uint32_t DefaultSystemCodePage();
VEXO_RTL_API void SetDefaultSystemCodePage(uint32_t codePage);

VEXO_RTL_API bool IsCodePageSupported(uint32_t codePage);
// EEncodingError for an unknown page. Encoding writes "?" for a character the page lacks.
VEXO_RTL_API String BytesToString(std::string_view bytes, uint32_t codePage);
VEXO_RTL_API std::string StringToBytes(std::u16string_view s, uint32_t codePage);

}  // namespace vexo::rtl
