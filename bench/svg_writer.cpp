// The SVG writer's number format (F: at most four decimals, no trailing zeros) over 1M numbers
// against std::to_chars in fixed notation with four digits plus the same trimming, each writing
// into a buffer. Target: F within 2x of the to_chars loop.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <vector>

#include "vexo/style/draw/svg_writer.h"

namespace vexo {
namespace {

constexpr size_t kCount = 1000000;

// Coordinates as a drawing writes them: mostly below a few thousand, some with many decimals,
// some whole, a few negative.
const std::vector<double>& Numbers() {
  static const std::vector<double> numbers = [] {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coordinate(-200, 4000);
    std::uniform_int_distribution<int> kind(0, 3);
    std::vector<double> v;
    v.reserve(kCount);
    for (size_t i = 0; i < kCount; ++i) {
      const double c = coordinate(rng);
      switch (kind(rng)) {
        case 0:
          v.push_back(static_cast<double>(static_cast<int>(c)));
          break;
        case 1:
          v.push_back(static_cast<int>(c * 4) / 4.0);
          break;
        case 2:
          v.push_back(static_cast<float>(c));
          break;
        default:
          v.push_back(c);
          break;
      }
    }
    return v;
  }();
  return numbers;
}

void BM_WriterF(benchmark::State& state) {
  const std::vector<double>& numbers = Numbers();
  THtSVGWriter w(1 << 16);
  for (auto _ : state) {
    for (double v : numbers) {
      w.F(v);
      if (w.Last->Len > (1 << 15)) w.Clear();
    }
    benchmark::DoNotOptimize(w.TotalLength());
    w.Clear();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * numbers.size()));
}
BENCHMARK(BM_WriterF)->Name("F/ours/1M")->Unit(benchmark::kMillisecond);

// std::to_chars(fixed, 4), trailing zeros and a bare point dropped, "-0" made "0", widened to
// UTF-16 into a chunked builder as the writer does.
void BM_ToCharsFixed4(benchmark::State& state) {
  const std::vector<double>& numbers = Numbers();
  TFastString w(1 << 16);
  for (auto _ : state) {
    for (double v : numbers) {
      char buffer[64];
      char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4).ptr;
      while (end[-1] == '0')
        --end;
      if (end[-1] == '.') --end;
      const char* begin = buffer;
      if (end - begin == 2 && begin[0] == '-' && begin[1] == '0') ++begin;
      Char wide[64];
      size_t n = 0;
      for (const char* p = begin; p < end; ++p)
        wide[n++] = static_cast<Char>(*p);
      w.Add(std::u16string_view(wide, n));
      if (w.Last->Len > (1 << 15)) w.Clear();
    }
    benchmark::DoNotOptimize(w.TotalLength());
    w.Clear();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * numbers.size()));
}
BENCHMARK(BM_ToCharsFixed4)->Name("F/to_chars/1M")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo
