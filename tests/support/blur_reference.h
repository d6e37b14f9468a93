// The plain float convolution that BlurRow approximates in fixed point, for the blur tests and the
// blur benchmark (which includes this header by path).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vexo/core/base/blur.h"

namespace vexo::tests {

// Writes out[first..stop] from row[first..stop], the edges repeated, with float weights rounded to
// the nearest integer. out may not be row.
inline void BlurReferenceRange(const TRGBA* row, const TKernel& K, int32_t first, int32_t stop, TRGBA* out) {
  for (int32_t i = first; i <= stop; ++i) {
    float b = 0, g = 0, r = 0, a = 0;
    for (int32_t j = -K.Size; j <= K.Size; ++j) {
      const TRGBA& px = row[std::clamp(i + j, first, stop)];
      const float w = K.Weight(j);
      b += w * px.b;
      g += w * px.g;
      r += w * px.r;
      a += w * px.a;
    }
    out[i] = {static_cast<uint8_t>(std::lround(b)), static_cast<uint8_t>(std::lround(g)),
              static_cast<uint8_t>(std::lround(r)), static_cast<uint8_t>(std::lround(a))};
  }
}

}  // namespace vexo::tests
