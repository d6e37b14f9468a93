// The page of bench_scene_page.h (2,000 text runs, 200 box shadows, 1280 x 4000) through the GDI
// canvas, against the GDI+ canvas and Cairo drawing the same page, at scales 1 and 2. Cases
// Scene/side/scaleN.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench_scene_page.h"

namespace {

using namespace vexo;

const bool kRegistered = [] {
  for (const int scale : {1, 2}) {
    const std::string suffix = "/scale" + std::to_string(scale);
    const auto scaleOf = static_cast<float>(scale);
    benchmark::RegisterBenchmark(("Scene/ours" + suffix).c_str(), bench::DrawScenePage,
                                 std::cref(THtCanvasGDI::StaticClass()), scaleOf)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Scene/gdiplus" + suffix).c_str(), bench::DrawScenePage,
                                 std::cref(THtCanvasGP::StaticClass()), scaleOf)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Scene/cairo" + suffix).c_str(), bench::DrawCairoScenePage, scaleOf)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
