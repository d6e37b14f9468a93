#include "vexo/gfx/blur.h"

#include <algorithm>
#include <cmath>

namespace vexo::gfx {
namespace {

constexpr double kBlurUnit = 16777215.0;

// Fixed-point sums of weighted pixels, per channel: the weights sum to a little over 2^24, times
// 255 per channel, so they take 64 bits.
template <class Pixel>
struct TWeightedSum;

template <>
struct TWeightedSum<TRGBA> {
  uint64_t b = 0, g = 0, r = 0, a = 0;
  void Add(uint64_t w, const TRGBA& px) {
    b += w * px.b;
    g += w * px.g;
    r += w * px.r;
    a += w * px.a;
  }
  TRGBA Result() const {
    return {static_cast<uint8_t>(b >> 24), static_cast<uint8_t>(g >> 24), static_cast<uint8_t>(r >> 24),
            static_cast<uint8_t>(a >> 24)};
  }
};

template <>
struct TWeightedSum<uint8_t> {
  uint64_t v = 0;
  void Add(uint64_t w, uint8_t px) { v += w * px; }
  uint8_t Result() const { return static_cast<uint8_t>(v >> 24); }
};

// The weighted sum of the 2 * Size + 1 neighbours that `at(j)` gives for j = -Size..Size.
template <class Pixel, class Neighbour>
Pixel BlurPixel(const TKernel& K, Neighbour at) {
  TWeightedSum<Pixel> sum;
  for (int32_t j = -K.Size; j <= K.Size; ++j)
    sum.Add(static_cast<uint32_t>(K.IWeight(j)), at(j));
  return sum.Result();
}

template <class Pixel>
void BlurRowOf(Pixel* row, int32_t last, const TKernel& K, Pixel* buffer, int32_t first, int32_t stop,
               int32_t skipStart, int32_t skipEnd) {
  first = std::max(first, 0);
  stop = std::min(stop, last);
  if (first > stop) return;
  const int32_t size = K.Size;
  std::copy(row + std::max(0, first - size), row + std::min(last, stop + size) + 1,
            buffer + std::max(0, first - size));
  // The middle stretch holds the pixels whose whole window lies inside first..stop.
  const int32_t middleFirst = first + size;
  const int32_t middleStop = stop - size;
  for (int32_t i = first; i <= stop; ++i) {
    if (i >= middleFirst && i <= middleStop) {
      if (i >= skipStart && i <= skipEnd) continue;
      buffer[i] = BlurPixel<Pixel>(K, [&](int32_t j) -> const Pixel& { return row[i + j]; });
    } else {
      // Neighbours outside first..stop repeat the edge pixels.
      buffer[i] =
          BlurPixel<Pixel>(K, [&](int32_t j) -> const Pixel& { return row[std::clamp(i + j, first, stop)]; });
    }
  }
  std::copy(buffer + first, buffer + stop + 1, row + first);
}

}  // namespace

void MakeGaussianKernel(TKernel& K, double radius, int32_t maxData, int32_t dataGranularity) {
  for (int32_t j = -kKernelMaxSize; j <= kKernelMaxSize; ++j) {
    // A radius of 0 or less would divide by zero: it gives the identity kernel instead.
    const double x = radius > 0 ? j / radius : 0;
    K.Weight(j) = radius > 0 ? static_cast<float>(std::exp(-x * x / 2)) : (j == 0 ? 1.0f : 0.0f);
  }
  float total = 0;
  for (float w : K.Weights)
    total += w;
  for (float& w : K.Weights)
    w /= total;

  int32_t size = kKernelMaxSize;
  const double delta = dataGranularity / (2.0 * maxData);
  for (double t = 0; t < delta && size > 1; --size)
    t += 2 * K.Weight(size);

  K.Size = size;
  float sum = 0;
  for (int32_t j = -size; j <= size; ++j)
    sum += K.Weight(j);
  K.IWeights.fill(0);
  for (int32_t j = -size; j <= size; ++j) {
    K.IWeight(j) = static_cast<int32_t>(std::ceil(K.Weight(j) * kBlurUnit / sum));
    K.Weight(j) /= sum;
  }
}

void BlurRow(TRGBA* row, int32_t last, const TKernel& K, TRGBA* buffer, int32_t first, int32_t stop,
             int32_t skipStart, int32_t skipEnd) {
  BlurRowOf(row, last, K, buffer, first, stop, skipStart, skipEnd);
}

void BlurRow(uint8_t* row, int32_t last, const TKernel& K, uint8_t* buffer, int32_t first, int32_t stop,
             int32_t skipStart, int32_t skipEnd) {
  BlurRowOf(row, last, K, buffer, first, stop, skipStart, skipEnd);
}

}  // namespace vexo::gfx
