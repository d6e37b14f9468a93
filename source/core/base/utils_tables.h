// The URL escape table of the utility routines, built by InitializeUtils and only read afterwards.
#pragma once

#include <array>
#include <cstdint>

#include "vexo/rtl/types.h"

namespace vexo::detail {

// "%00" .. "%ff", three code units each.
using TUrlEscape = std::array<Char, 3>;
const std::array<TUrlEscape, 256>& UrlEscapes();

}  // namespace vexo::detail
