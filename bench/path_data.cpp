// SVG path data: reading about 1 MB of generated data into a custom path, against SVG++'s path
// data parser (Boost.Spirit) into a context that only counts, and writing the path back as text.
// bench/ratios.py build/bin/bench_path_data prints the ratio; the target is SVG++'s time times 1.5.
#include <benchmark/benchmark.h>

#include <boost/range/iterator_range.hpp>
#include <cstdio>
#include <random>
#include <string>

#include <svgpp/parser/path_data.hpp>

#include "vexo/style/draw/custom_path.h"
#include "vexo/style/draw/matrix.h"

namespace {

// Every command in both cases, repeated groups, compact and comma-separated numbers.
const std::string& PathDataBytes() {
  // Built on the first call and then shared, so parsing by both libraries and writing all work
  // from the same bytes.
  static const std::string bytes = [] {
    // A fixed seed makes a build generate the same text on each run.
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> coordinate(-5000, 5000);
    std::uniform_int_distribution<int> pick(0, 19);
    auto number = [&] {
      char buffer[32];
      const int v = coordinate(rng);
      // Values are tenths, from -500 to 500. A multiple of 3 loses its fraction and the others get
      // two decimals: 1236 becomes "123" and 1234 becomes "123.40".
      if (v % 3 == 0)
        std::snprintf(buffer, sizeof buffer, "%d", v / 10);
      else
        std::snprintf(buffer, sizeof buffer, "%.2f", v / 10.0);
      return std::string(buffer);
    };
    auto point = [&] { return number() + "," + number(); };
    std::string data;
    // The size is checked only between subpaths, so the text ends somewhat past a million bytes,
    // always after a complete "z".
    while (data.size() < 1000000) {
      data += "M" + point();
      for (int i = 0; i < 20; ++i) {
        // The string has 20 letters to match pick's range of 0 to 19. L and C stand in it twice in
        // each case, so they come up twice as often as the others.
        const char c = "LlHhVvCcSsQqTtAaLlCc"[pick(rng)];
        data += ' ';
        data += c;
        switch (c) {
          case 'L':
          case 'l':
          case 'T':
          case 't':
            // Two points after one letter: the second is a repeated group with its command left
            // out, which the parser has to supply.
            data += point() + " " + point();
            break;
          case 'H':
          case 'h':
          case 'V':
          case 'v':
            data += number();
            break;
          case 'C':
          case 'c':
            data += point() + " " + point() + " " + point();
            break;
          case 'S':
          case 's':
          case 'Q':
          case 'q':
            // Here the two points make one segment: a control point and the end point.
            data += point() + " " + point();
            break;
          // Only A and a get here. The operands are two radii, rotation, the large-arc and sweep
          // flags, and the end point. The radii stay positive: a draw of -5000 gives r = 1 + 250 =
          // 251 and a second radius of 126.
          default: {
            const int r = 1 + std::abs(coordinate(rng)) / 20;
            data += std::to_string(r) + " " + std::to_string(r / 2 + 1) + (pick(rng) < 10 ? " 0 " : " 30 ") +
                    (pick(rng) < 10 ? "0 1 " : "1 0 ") + point();
          }
        }
      }
      data += "z\n";
    }
    return data;
  }();
  return bytes;
}

void BM_ParseCustomPath(benchmark::State& state) {
  // Widened before the loop, so the conversion is not timed; one character per byte is right
  // because the data is ASCII.
  const vexo::String text(PathDataBytes().begin(), PathDataBytes().end());
  for (auto _ : state) {
    // A new path for each round, so its construction and destruction count in the time along with
    // the parsing.
    vexo::THtCustomPath path(false);
    path.Parse(text, &vexo::THtCustomMatrix::StaticClass());
    benchmark::DoNotOptimize(path.Recs.size());
  }
  // Counts source bytes, not the wider characters parsed, so the rate compares directly with
  // SVG++'s.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(PathDataBytes().size()));
}
BENCHMARK(BM_ParseCustomPath)->Name("PathDataParse/ours/generated")->Unit(benchmark::kMillisecond);

// Takes every event SVG++ gives with its default policy (absolute coordinates, shorthands
// resolved, arcs in end-point form) and only counts them.
struct TCountingContext {
  // Adding up the end points gives the parsed numbers a use, so the compiler can't drop the work
  // of reading them.
  double sum = 0;
  void path_move_to(double x, double y, svgpp::tag::coordinate::absolute) { sum += x + y; }
  void path_line_to(double x, double y, svgpp::tag::coordinate::absolute) { sum += x + y; }
  void path_cubic_bezier_to(double, double, double, double, double x, double y,
                            svgpp::tag::coordinate::absolute) {
    sum += x + y;
  }
  void path_quadratic_bezier_to(double, double, double x, double y, svgpp::tag::coordinate::absolute) {
    sum += x + y;
  }
  void path_elliptical_arc_to(double, double, double, bool, bool, double x, double y,
                              svgpp::tag::coordinate::absolute) {
    sum += x + y;
  }
  void path_close_subpath() { sum += 1; }
  // SVG++ calls this at the end of the data; there is nothing to finish here.
  void path_exit() {}
};

void BM_SvgppParsePathData(benchmark::State& state) {
  const std::string& bytes = PathDataBytes();
  for (auto _ : state) {
    TCountingContext context;
    const bool ok = svgpp::value_parser<svgpp::tag::type::path_data>::parse(
        svgpp::tag::attribute::d(), context,
        boost::make_iterator_range(bytes.data(), bytes.data() + bytes.size()),
        svgpp::tag::source::attribute());
    // Keeps the result of the parse alive for the optimiser; the sum is kept the same way.
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(context.sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_SvgppParsePathData)->Name("PathDataParse/svgpp/generated")->Unit(benchmark::kMillisecond);

// The rate counts the characters written (the text is ASCII).
void BM_AsStringCustomPath(benchmark::State& state) {
  const vexo::String text(PathDataBytes().begin(), PathDataBytes().end());
  vexo::THtCustomPath path(false);
  // Parsed once outside the loop, so only the writing is timed.
  path.Parse(text, &vexo::THtCustomMatrix::StaticClass());
  int64_t written = 0;
  for (auto _ : state) {
    const vexo::String out = path.AsString();
    // Adds up the length of the text produced, which need not equal that of the source, since
    // numbers and separators may be written differently.
    written += static_cast<int64_t>(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(written);
}
BENCHMARK(BM_AsStringCustomPath)->Name("PathDataWrite/ours/generated")->Unit(benchmark::kMillisecond);

}  // namespace
