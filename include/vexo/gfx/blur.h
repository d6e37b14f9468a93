// Gaussian kernels and the fixed-point row blur of shadows.
#pragma once

#include <array>
#include <cstdint>

#include "vexo/gfx/export.h"
#include "vexo/gfx/rgba.h"

namespace vexo::gfx {

constexpr int32_t kKernelMaxSize = 30;

struct VEXO_GFX_API TKernel {
  int32_t Size = 0;  // half-width in use, 1..30
  // Indexed -30..30 through Weight/IWeight; IWeights are in units of 1/16777215.
  std::array<float, 2 * kKernelMaxSize + 1> Weights{};
  std::array<int32_t, 2 * kKernelMaxSize + 1> IWeights{};

  float& Weight(int32_t j) { return Weights[j + kKernelMaxSize]; }
  float Weight(int32_t j) const { return Weights[j + kKernelMaxSize]; }
  int32_t& IWeight(int32_t j) { return IWeights[j + kKernelMaxSize]; }
  int32_t IWeight(int32_t j) const { return IWeights[j + kKernelMaxSize]; }
};

// A kernel that keeps values of at most `maxData` accurate to `dataGranularity`. A radius of 0
// or less gives the identity kernel.
VEXO_GFX_API void MakeGaussianKernel(TKernel& K, double radius, int32_t maxData, int32_t dataGranularity);

// Blurs row[first..stop] in place; `last` is the row's highest index and `buffer` holds at least
// last + 1 pixels. Neighbours outside first..stop repeat the edge pixels. Pixels skipStart..skipEnd
// whose whole window lies inside first..stop keep their value.
VEXO_GFX_API void BlurRow(TRGBA* row, int32_t last, const TKernel& K, TRGBA* buffer, int32_t first,
                          int32_t stop, int32_t skipStart, int32_t skipEnd);
// The same over one channel (an alpha plane).
VEXO_GFX_API void BlurRow(uint8_t* row, int32_t last, const TKernel& K, uint8_t* buffer, int32_t first,
                          int32_t stop, int32_t skipStart, int32_t skipEnd);

}  // namespace vexo::gfx
