// A page through the GDI+-shaped canvas against the same page drawn straight with Cairo (the page of
// bench_scene_page.h), at scales 1 and 2. The argument is the scale.
#include <benchmark/benchmark.h>

#include "bench_scene_page.h"

namespace {

using namespace vexo;

void BM_CanvasPage(benchmark::State& state) {
  bench::DrawScenePage(state, THtCanvasGP::StaticClass(), static_cast<float>(state.range(0)));
}

void BM_CairoPage(benchmark::State& state) {
  bench::DrawCairoScenePage(state, static_cast<float>(state.range(0)));
}

BENCHMARK(BM_CanvasPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
