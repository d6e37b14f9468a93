// One colour stop of a gradient brush.
#pragma once

#include <cstdint>

namespace vexo::gdip {

struct TGradientStop {
  uint32_t Color = 0;  // straight 0xAARRGGBB
  float Position = 0;  // 0..1
};

}  // namespace vexo::gdip
