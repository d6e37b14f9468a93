// The plain float convolution that BlurRow approximates in fixed point, and the plain separable
// blur of a whole image that the shadow blur approximates, for the blur tests and benchmarks (which
// include this header by path).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// BlurRow over every whole row, then over every whole column, of the width x height pixels at
// `pixels` (rows `stride` pixels apart).
inline void BlurImageReference(TRGBA* pixels, int32_t width, int32_t height, std::ptrdiff_t stride,
                               const TKernel& K) {
  if (width <= 0 || height <= 0) return;
  std::vector<TRGBA> buffer(std::max(width, height));
  std::vector<TRGBA> column(height);
  for (int32_t y = 0; y < height; ++y)
    BlurRow(pixels + y * stride, width - 1, K, buffer.data(), 0, width - 1, 0, -1);
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y)
      column[y] = pixels[y * stride + x];
    BlurRow(column.data(), height - 1, K, buffer.data(), 0, height - 1, 0, -1);
    for (int32_t y = 0; y < height; ++y)
      pixels[y * stride + x] = column[y];
  }
}

}  // namespace vexo::tests
