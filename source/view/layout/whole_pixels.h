// Geometry to whole pixels as the layout takes it: round halves to even, truncate and round
// up, each saturating to the 32-bit range.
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

}  // namespace vexo
