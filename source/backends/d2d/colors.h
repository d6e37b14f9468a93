// The drawing model's colours as the layer's.
#pragma once

#include <cstdint>

#include "vexo/d2d/records.h"

namespace vexo::d2dcanvas {

// A 32-bit ARGB colour as a straight colour value.
constexpr d2d::TD3DCOLORVALUE ColorValue(uint32_t Argb) {
  return {float((Argb >> 16) & 0xFF) / 255, float((Argb >> 8) & 0xFF) / 255, float(Argb & 0xFF) / 255,
          float(Argb >> 24) / 255};
}

}  // namespace vexo::d2dcanvas
