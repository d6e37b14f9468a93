// The zoom the drivers divide by.
#pragma once

#include <cmath>

namespace vexo {

// Scale, or 1 when it is not a positive finite number: nothing divides by zero or by garbage.
inline double UsableScale(float Scale) {
  return std::isfinite(Scale) && Scale > 0 ? Scale : 1.0;
}

}  // namespace vexo
