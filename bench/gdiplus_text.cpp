// Text measuring of the GDI+-shaped canvas against bare HarfBuzz and Pango (bench_measure_words.h),
// at scales 1 and 1.25, and with 10,001 distinct words, one more than the cache keeps. The argument
// is the scale in hundredths.
#include <benchmark/benchmark.h>

#include "bench_measure_words.h"

namespace {

using namespace vexo;

float ScaleOf(const benchmark::State& state) {
  return static_cast<float>(state.range(0)) / 100;
}

void BM_MeasureStringCold(benchmark::State& state) {
  bench::MeasureStringCold(state, THtCanvasGP::StaticClass(), ScaleOf(state));
}

void BM_MeasureStringWarm(benchmark::State& state) {
  bench::MeasureAgainAndAgain(state, THtCanvasGP::StaticClass(), bench::kDistinct, ScaleOf(state));
}

// One distinct word more than the cache keeps: it empties itself just before each word comes round
// again, so every measurement shapes.
void BM_MeasureStringPastTheCache(benchmark::State& state) {
  bench::MeasureAgainAndAgain(state, THtCanvasGP::StaticClass(), bench::kDistinct + 1, ScaleOf(state));
}

void BM_HarfBuzzShape(benchmark::State& state) {
  bench::HarfBuzzShape(state, ScaleOf(state));
}

void BM_PangoLayoutSize(benchmark::State& state) {
  bench::PangoLayoutSize(state, ScaleOf(state));
}

BENCHMARK(BM_MeasureStringCold)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureStringWarm)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureStringPastTheCache)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarfBuzzShape)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PangoLayoutSize)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond);

}  // namespace
