// CRC-32 of strings and bytes: reflected polynomial 0xEDB88320, start 0xFFFFFFFF, no final inversion.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Sums the low byte of each code unit, up to the first code unit 0.
VEXO_CORE_API uint32_t CalcStrCRC32(std::u16string_view s);
// Sums every byte, zero bytes included.
VEXO_CORE_API uint32_t CalcBytesCRC32(const rtl::TBytes& bytes);

}  // namespace vexo
