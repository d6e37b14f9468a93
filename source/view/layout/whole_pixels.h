// Geometry to whole pixels as the layout takes it: round halves to even, truncate and round
// up, each saturating to the 32-bit range; and measured widths up to the layout's 64th of a pixel.
#pragma once

#include <cmath>
#include <cstdint>

#include "vexo/rtl/sysutils.h"

namespace vexo {

inline int32_t RoundPixels(float x) {
  return rtl::SaturatedRound(x);
}

inline int32_t TruncPixels(float x) {
  return rtl::SaturatedTrunc(x);
}

inline int32_t CeilPixels(float x) {
  return rtl::SaturatedTrunc(std::ceil(x));
}

// A width rounded up to a 64th of a pixel: text measured a hair over a whole pixel, or the half
// pixel of a collapsed odd border, takes no whole pixel more.
inline float CeilToSubpixel(float Width) {
  constexpr float kSteps = 64;
  return std::ceil(Width * kSteps) / kSteps;
}

}  // namespace vexo
