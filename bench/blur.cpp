// Separable Gaussian blur of an image: the fixed-point BlurRow against plain float convolution.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "../tests/support/blur_reference.h"
#include "vexo/core/base/blur.h"

namespace {

using vexo::TKernel;
using vexo::TRGBA;

// Times two line blurs on the same generated image at a range of radii. Both variants blur the
// rows in place, then gather each column into a contiguous line, blur that and write it back, so
// they differ only in the routine that handles one line. BM_Blur takes the variant as a template
// argument and prepares the kernel and the source image before the timed loop.
constexpr int32_t kImageSide = 512;

// The constant seed gives the same noise on each run. Each cast keeps the low 8 bits of a draw,
// and alpha stays opaque.
std::vector<TRGBA> BlurBenchImage() {
  std::mt19937 random(1);
  std::vector<TRGBA> image(kImageSide * kImageSide);
  for (auto& px : image) {
    px = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
          255};
  }
  return image;
}

// Blurs every row, then every column through a copy of it, with BlurRow.
void BlurBenchFixedPoint(std::vector<TRGBA>& image, const TKernel& K) {
  std::vector<TRGBA> line(kImageSide), buffer(kImageSide);
  for (int32_t y = 0; y < kImageSide; ++y) {
    // The range ends at a last index, not a count: 0 to 511 for a side of 512.
    vexo::BlurRow(&image[y * kImageSide], kImageSide - 1, K, buffer.data(), 0, kImageSide - 1, 1, 0);
  }
  for (int32_t x = 0; x < kImageSide; ++x) {
    for (int32_t y = 0; y < kImageSide; ++y)
      line[y] = image[y * kImageSide + x];
    vexo::BlurRow(line.data(), kImageSide - 1, K, buffer.data(), 0, kImageSide - 1, 1, 0);
    for (int32_t y = 0; y < kImageSide; ++y)
      image[y * kImageSide + x] = line[y];
  }
}

// The same passes with float weights and rounding, edges repeated.
void BlurBenchFloatLine(TRGBA* line, const TKernel& K, std::vector<TRGBA>& out) {
  vexo::tests::BlurReferenceRange(line, K, 0, kImageSide - 1, out.data());
  // The reference writes to a separate buffer, so the result is copied back; out must hold exactly
  // one line, since its size sets how much is written.
  std::copy(out.begin(), out.end(), line);
}

void BlurBenchFloat(std::vector<TRGBA>& image, const TKernel& K) {
  std::vector<TRGBA> line(kImageSide), out(kImageSide);
  for (int32_t y = 0; y < kImageSide; ++y)
    BlurBenchFloatLine(&image[y * kImageSide], K, out);
  for (int32_t x = 0; x < kImageSide; ++x) {
    for (int32_t y = 0; y < kImageSide; ++y)
      line[y] = image[y * kImageSide + x];
    BlurBenchFloatLine(line.data(), K, out);
    for (int32_t y = 0; y < kImageSide; ++y)
      image[y * kImageSide + x] = line[y];
  }
}

template <void (*Blur)(std::vector<TRGBA>&, const TKernel&)>
void BM_Blur(benchmark::State& state) {
  TKernel K;
  vexo::MakeGaussianKernel(K, static_cast<double>(state.range(0)), 255, 1);
  const std::vector<TRGBA> source = BlurBenchImage();
  for (auto _ : state) {
    // The blur works in place, so without a fresh copy each iteration would blur the previous
    // result. The copy is timed for both variants alike.
    std::vector<TRGBA> image = source;
    Blur(image, K);
    benchmark::DoNotOptimize(image.data());
  }
  state.SetItemsProcessed(state.iterations() * kImageSide * kImageSide);
  state.counters["kernel_size"] = K.Size;
}

void BlurBenchRadii(benchmark::internal::Benchmark* b) {
  for (int radius : {1, 2, 3, 5, 8, 12, 20, 30})
    b->Arg(radius);
}

BENCHMARK(BM_Blur<BlurBenchFixedPoint>)->Name("BlurRow")->Apply(BlurBenchRadii);
BENCHMARK(BM_Blur<BlurBenchFloat>)->Name("FloatGaussian")->Apply(BlurBenchRadii);

}  // namespace
