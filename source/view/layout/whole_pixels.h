// Geometry to whole pixels as the layout takes it: round halves to even, truncate and round
// up, each saturating to the 32-bit range; and lengths to the layout's 64th of a pixel.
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

// The layout's finest step: a 64th of a pixel.
inline constexpr float kSubpixelSteps = 64;

// A width rounded up to a 64th of a pixel: text measured a hair over a whole pixel, or the half
// pixel of a collapsed odd border, takes no whole pixel more.
inline float CeilToSubpixel(float Width) {
  return std::ceil(Width * kSubpixelSteps) / kSubpixelSteps;
}

// A length cut down to a 64th of a pixel, as the browser stores a declared one: 1.2em of 16px
// is 19.1875, so boxes stacked on it reach the whole pixels the browser's do.
inline float FloorToSubpixel(float Length) {
  return std::floor(Length * kSubpixelSteps) / kSubpixelSteps;
}

}  // namespace vexo
