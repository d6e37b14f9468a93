// Colour values of the control layer: 0x00BBGGRR, negative values naming system colours.
#pragma once

#include <cstdint>

namespace vexo::vcl {

using TColor = int32_t;

// No colour: what a conversion answers when it has nothing to say.
inline constexpr TColor clNone = 0x1FFFFFFF;

}  // namespace vexo::vcl
