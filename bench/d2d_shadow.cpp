// Box shadows drawn by the Direct2D canvas against the GDI+ canvas, the same props on a target of the
// same size; the long box against a box of its visible height (the cut to the visible area), and the
// large inset shadow against libvips' Gaussian blur of its bitmap's area at the same deviation.
//
//   bench/ratios.py build-bench/bin/bench_d2d_shadow
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "vexo/gfx/bitmap32.h"
#include "vexo/view.h"
#include "vips_blur.h"

namespace {

using namespace vexo;

struct TShadowCase {
  int32_t TargetWidth, TargetHeight;
  rtl::TRectF Box;
  float Radius, Blur;
  bool Inset;
};

constexpr TShadowCase kOutset{460, 360, {30, 30, 430, 330}, 4, 5, false};
constexpr TShadowCase kInset{460, 360, {30, 30, 430, 330}, 4, 5, true};
constexpr TShadowCase kOutsetLarge{2100, 2100, {50, 50, 2050, 2050}, 4, 20, false};
constexpr TShadowCase kInsetLarge{2100, 2100, {50, 50, 2050, 2050}, 4, 20, true};
constexpr TShadowCase kLong{300, 1000, {50, -9500, 250, 10500}, 4, 5, false};
constexpr TShadowCase kLongInView{300, 1000, {50, 0, 250, 1000}, 4, 5, false};

void BM_Shadow(benchmark::State& state, const THtCanvasClass& Class, TShadowCase c) {
  gfx::TBitmap32 target(c.TargetWidth, c.TargetHeight);
  const std::unique_ptr<THtCanvas> canvas(Class.CreateFromCanvas(&target));
  const std::unique_ptr<THtPath> path(Class.PathClass()->Create(false));
  const rtl::TRectF& R = c.Box;
  path->AddRoundRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, c.Radius, c.Radius);
  const THtShadowProps props = CreateShadowProps(R, c.Radius, true, 6, 6, c.Blur, 0xC0000000, 255, c.Inset);
  canvas->BeginScene({0, 0, c.TargetWidth, c.TargetHeight}, {0, 0, c.TargetWidth, c.TargetHeight}, 0, 0, 1);
  for (auto _ : state)
    canvas->DrawShadow(*path, props);
  canvas->EndScene();
}

// The shadow bitmap's area blurred whole, as the direct road's inset blur works.
void BM_VipsBlur(benchmark::State& state, TShadowCase c) {
  if (!bench::VipsReady("bench_d2d_shadow")) {
    state.SkipWithError("libvips did not start");
    return;
  }
  const auto margin = int32_t(std::ceil(3 * c.Blur));
  gfx::TBitmap32 area(int32_t(c.Box.Right - c.Box.Left) + 2 * margin,
                      int32_t(c.Box.Bottom - c.Box.Top) + 2 * margin);
  for (auto _ : state)
    bench::VipsGaussianBlur(area, c.Blur);
}

#define VEXO_SHADOW_CASE(Case, CaseName)                                             \
  BENCHMARK_CAPTURE(BM_Shadow, ours_##CaseName, THtCanvasDX::StaticClass(), Case)    \
      ->Name("D2DShadow/ours/" #CaseName)                                            \
      ->Unit(benchmark::kMicrosecond);                                               \
  BENCHMARK_CAPTURE(BM_Shadow, gdiplus_##CaseName, THtCanvasGP::StaticClass(), Case) \
      ->Name("D2DShadow/gdiplus/" #CaseName)                                         \
      ->Unit(benchmark::kMicrosecond)

VEXO_SHADOW_CASE(kOutset, outset400x300_r4_b5);
VEXO_SHADOW_CASE(kInset, inset400x300_r4_b5);
VEXO_SHADOW_CASE(kOutsetLarge, outset2000_b20);
VEXO_SHADOW_CASE(kInsetLarge, inset2000_b20);
VEXO_SHADOW_CASE(kLong, long200x20000_b5);
BENCHMARK_CAPTURE(BM_Shadow, in_view, THtCanvasDX::StaticClass(), kLongInView)
    ->Name("D2DShadow/box200x1000/long200x20000_b5")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VipsBlur, inset2000, kInsetLarge)
    ->Name("D2DShadow/vips/inset2000_b20")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
