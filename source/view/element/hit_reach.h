// The rectangles that bound where hits can fall: one that holds every point, for rules that act
// wherever the pointer is, and one that holds none, to start a union from.
#pragma once

#include <limits>

#include "vexo/rtl/types.h"

namespace vexo {

inline constexpr float kFarReach = std::numeric_limits<float>::infinity();
inline constexpr rtl::TRectF kReachEverywhere{-kFarReach, -kFarReach, kFarReach, kFarReach};
inline constexpr rtl::TRectF kReachNowhere{kFarReach, kFarReach, -kFarReach, -kFarReach};

}  // namespace vexo
