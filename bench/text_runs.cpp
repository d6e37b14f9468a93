// SplitString over about 10 MB of mixed text (Latin words, numbers, punctuation, CJK, emoji),
// runs made and freed, against ICU's line BreakIterator walking the same text. Target: within
// 1x ICU's time.
#include <benchmark/benchmark.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>

#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/text_runs.h"

namespace vexo {
namespace {

// Measures splitting one long string into runs against counting the line break positions in the
// same string. The string is put together on first use from short pieces picked at random and then
// kept, so both benchmarks walk identical input. The splitter fills a new list in each iteration,
// while the ICU side keeps one iterator and sets its text again. Each side reports its last count
// as a counter, and its throughput from the text's size in bytes.
const String& MixedText() {
  static const String text = [] {
    static const char16_t* const pieces[] = {u"the ",
                                             u"quick ",
                                             u"brown ",
                                             u"fox ",
                                             u"jumps, ",
                                             u"over ",
                                             u"lazy ",
                                             u"dogs. ",
                                             u"1,000.50 ",
                                             u"10px ",
                                             u"and/or ",
                                             u"(note) ",
                                             u"well-known ",
                                             u"\u00E9t\u00E9 ",
                                             u"\u4E2D\u6587\u5B57\u3002",
                                             u"\u6F22\u5B57 ",
                                             u"\U0001F600 ",
                                             u"x\U0001F44Dy ",
                                             u"\u05E9\u05DC\u05D5\u05DD ",
                                             u"...\r\n",
                                             u"\u00A0",
                                             u"100% ",
                                             u"what? ",
                                             u"a\tb "};
    // The standard fixes the sequence mt19937 gives for a seed, and a plain remainder picks the
    // piece, so every run gets the same text. Adding, removing or reordering pieces changes the
    // text and therefore both counts.
    std::mt19937 rng(14);
    String s;
    // Only whole pieces are appended, so the text can pass this size slightly: the longest piece
    // has 11 units, which allows at most 10 extra.
    s.reserve(5 << 20);
    while (s.size() < (5u << 20))  // 5M code units: 10 MB of UTF-16
      s += pieces[rng() % std::size(pieces)];
    return s;
  }();
  return text;
}

void BM_SplitString(benchmark::State& state) {
  const String& text = MixedText();
  const THtCanvasClass& canvasClass = THtCanvas::StaticClass();
  int64_t runs = 0;
  for (auto _ : state) {
    // Declared inside the loop so that freeing the runs is timed too; the count must be read
    // before the list goes.
    THtTextRuns list;
    canvasClass.SplitString(text, list, nullptr);
    runs = list.Count();
    benchmark::DoNotOptimize(list.List());
  }
  state.counters["runs"] = static_cast<double>(runs);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * sizeof(Char)));
}
BENCHMARK(BM_SplitString)->Name("Split/ours/10MB")->Unit(benchmark::kMillisecond);

void BM_IcuLineBreaks(benchmark::State& state) {
  const String& text = MixedText();
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) {
    state.SkipWithError("no line break iterator");
    return;
  }
  // This constructor aliases the characters without copying them, so the text must outlive the
  // view, which the static string does. The first argument says that no terminator is promised.
  const icu::UnicodeString view(false, text.data(), static_cast<int32_t>(text.size()));
  int64_t count = 0;
  for (auto _ : state) {
    breaks->setText(view);
    count = 0;
    // The start position counts as a boundary: "the quick " gives 0, 4 and 10, a count of 3.
    for (int32_t p = breaks->first(); p != icu::BreakIterator::DONE; p = breaks->next())
      ++count;
    benchmark::DoNotOptimize(count);
  }
  state.counters["breaks"] = static_cast<double>(count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * sizeof(Char)));
}
BENCHMARK(BM_IcuLineBreaks)->Name("Split/icu_line_breaks/10MB")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo
