// MeasureString of the GDI canvas class on 50,000 words (10,000 distinct), with the font's width
// cache cold and warm, at scales 1 and 1.25, against the GDI+ canvas class, bare HarfBuzz and Pango
// (bench_measure_words.h). Cases Cold/side/scaleN and Warm/side/scaleN, N in hundredths; HarfBuzz
// and Pango keep no cache, so they are the same in both groups.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench_measure_words.h"

namespace {

using namespace vexo;

void Warm(benchmark::State& state, const THtCanvasClass& Class, float scale) {
  bench::MeasureAgainAndAgain(state, Class, bench::kDistinct, scale);
}

const bool kRegistered = [] {
  for (const int hundredths : {100, 125}) {
    const std::string suffix = "/scale" + std::to_string(hundredths);
    const float scale = static_cast<float>(hundredths) / 100;
    for (const char* group : {"Cold", "Warm"}) {
      const auto name = [&](const char* Side) { return group + std::string("/") + Side + suffix; };
      const auto measure = std::string(group) == "Cold" ? &bench::MeasureStringCold : &Warm;
      benchmark::RegisterBenchmark(name("ours").c_str(), measure, std::cref(THtCanvasGDI::StaticClass()),
                                   scale)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(name("gdiplus").c_str(), measure, std::cref(THtCanvasGP::StaticClass()),
                                   scale)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(name("harfbuzz").c_str(), bench::HarfBuzzShape, scale)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(name("pango").c_str(), bench::PangoLayoutSize, scale)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
