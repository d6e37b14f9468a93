// Process-wide tables of the utility routines, built by InitializeUtils and only read afterwards.
#pragma once

#include <array>
#include <cstdint>

#include "vexo/rtl/types.h"

namespace vexo::detail {

// Entry i is i run through eight steps of the reflected CRC-32 polynomial 0xEDB88320.
const std::array<uint32_t, 256>& Crc32Table();
// "%00" .. "%ff", three code units each.
using TUrlEscape = std::array<Char, 3>;
const std::array<TUrlEscape, 256>& UrlEscapes();

}  // namespace vexo::detail
