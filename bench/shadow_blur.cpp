// The shadow edge blur against the plain separable blur of the same area with the same kernel, and
// against libvips' Gaussian blur (one thread, no operation cache) with the kernel's sigma. Wall time:
// libvips works on a thread of its own.
//
//   bench/ratios.py build/bin/bench_shadow_blur
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "../tests/support/blur_reference.h"
#include "vexo/core/base/blur.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/surface/shadow_blur.h"
#include "vips_blur.h"

namespace {

using vexo::TRGBA;
using vexo::gfx::TBitmap32;

constexpr uint32_t kShadowColor = 0xC0000000;

struct TShadowCase {
  int32_t BoxWidth, BoxHeight;
  float Radius;
  int32_t MaxBorderRadius;
};

constexpr TShadowCase kBigBox{1000, 1000, 20, 8};
constexpr TShadowCase kSmallBox{200, 50, 5, 0};

// The box filled into a bitmap with room for the blur's reach around it, and a working copy.
class TShadowScene {
 public:
  explicit TShadowScene(const TShadowCase& c)
      : Case(c),
        Margin(int32_t(std::max(2 * c.MaxBorderRadius, 2 * int32_t(std::ceil(c.Radius)))) + 20),
        Box{Margin, Margin, Margin + c.BoxWidth, Margin + c.BoxHeight},
        fSource(c.BoxWidth + 2 * Margin, c.BoxHeight + 2 * Margin),
        Work(fSource.Width(), fSource.Height()) {
    vexo::gfx::Fill(fSource, Box, kShadowColor);
    vexo::MakeGaussianKernel(Kernel, std::round(double{c.Radius} * 1e4) / 1e4, 255, 1);
  }

  void Refill() {
    for (int32_t y = 0; y < Work.Height(); ++y)
      std::memcpy(Work.ScanLine(y), fSource.ScanLine(y), size_t(Work.Width()) * sizeof(TRGBA));
  }

  TShadowCase Case;
  int32_t Margin;
  vexo::rtl::TRect Box;
  vexo::TKernel Kernel;

 private:
  TBitmap32 fSource;

 public:
  TBitmap32 Work;
};

void ShadowOurs(TShadowScene& scene) {
  vexo::BlurRect(scene.Work, scene.Box, scene.Case.Radius, kShadowColor, scene.Case.MaxBorderRadius, true);
}

void ShadowPlain(TShadowScene& scene) {
  vexo::tests::BlurImageReference(scene.Work.ScanLine(0), scene.Work.Width(), scene.Work.Height(),
                                  scene.Work.Stride() / 4, scene.Kernel);
}

void ShadowVips(TShadowScene& scene) {
  vexo::bench::VipsGaussianBlur(scene.Work, double{scene.Case.Radius});
}

void BM_Shadow(benchmark::State& state, void (*Blur)(TShadowScene&), TShadowCase c) {
  if (!vexo::bench::VipsReady("bench_shadow_blur")) {
    state.SkipWithError("libvips did not start");
    return;
  }
  TShadowScene scene(c);
  for (auto _ : state) {
    scene.Refill();
    Blur(scene);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * scene.Work.Width() * scene.Work.Height());
}

BENCHMARK_CAPTURE(BM_Shadow, box1000, ShadowOurs, kBigBox)
    ->Name("ShadowBlur/ours/box1000_r20_b8")
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Shadow, box1000, ShadowPlain, kBigBox)
    ->Name("ShadowBlur/plain/box1000_r20_b8")
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Shadow, box1000, ShadowVips, kBigBox)
    ->Name("ShadowBlur/vips/box1000_r20_b8")
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Shadow, box200, ShadowOurs, kSmallBox)
    ->Name("ShadowBlur/ours/box200x50_r5")
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Shadow, box200, ShadowPlain, kSmallBox)
    ->Name("ShadowBlur/plain/box200x50_r5")
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Shadow, box200, ShadowVips, kSmallBox)
    ->Name("ShadowBlur/vips/box200x50_r5")
    ->UseRealTime();

}  // namespace
