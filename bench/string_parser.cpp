// The cursor's number reader against std::from_chars on the same 10 MB of numbers (speed only:
// the two round differently by design), and the line-breaking reader on 10 MB of mixed
// Latin/CJK text.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>

#include "vexo/core/base/string_parser.h"

namespace {

using vexo::String;

// The least size in bytes, 10,485,760: the generators stop at the first piece that reaches it, so
// a text can run slightly over.
constexpr size_t kBenchTextBytes = 10 << 20;

// Integers, decimals and exponents, one blank between numbers.
const std::string& BenchNumbersAscii() {
  // Built on the first call and kept. The benchmarks fetch their text before the timed loop, so
  // generating it is never measured.
  static const std::string Text = [] {
    std::mt19937 Random(42);
    std::uniform_int_distribution<int> Digits(1, 12);
    std::uniform_int_distribution<int> Digit(0, 9);
    std::uniform_int_distribution<int> Shape(0, 3);
    std::string Out;
    while (Out.size() < kBenchTextBytes) {
      // 0 is a plain integer, 1 a negative one, 2 a decimal, 3 a decimal with an exponent; only
      // integers get a sign.
      const int Kind = Shape(Random);
      if (Kind == 1) Out += '-';
      // The remainder is 0 to 8, so the first digit is 1 to 9 and no number has a leading zero.
      Out += static_cast<char>('1' + Digit(Random) % 9);
      // The count includes the leading digit already written, hence the stop at 1: a draw of 1
      // adds nothing, 12 adds eleven more.
      for (int i = Digits(Random); i > 1; --i)
        Out += static_cast<char>('0' + Digit(Random));
      if (Kind >= 2) {
        Out += '.';
        // Draws of 1 to 12 give 1 to 7 digits, so a point always has a digit after it.
        for (int i = Digits(Random) / 2 + 1; i > 0; --i)
          Out += static_cast<char>('0' + Digit(Random));
      }
      if (Kind == 3) Out += "e-" + std::to_string(Digit(Random));
      Out += ' ';
    }
    return Out;
  }();
  return Text;
}

const String& BenchNumbersText() {
  // Widens each char to one UTF-16 unit, which is correct only because the text is pure ASCII.
  static const String Text(BenchNumbersAscii().begin(), BenchNumbersAscii().end());
  return Text;
}

// Words, hyphenated words and runs of ideographs with their punctuation, in UTF-16.
const String& BenchMixedText() {
  static const String Text = [] {
    static const char16_t* const kFragments[] = {u"layout ",
                                                 u"well-known ",
                                                 u"and/or ",
                                                 u"\u4E2D\u6587\u6587\u672C",
                                                 u"\uFF0C",
                                                 u"\u3002 ",
                                                 u"engine ",
                                                 u"text, ",
                                                 u"\u6D4B\u8BD5\u5B57\u7B26\u4E32",
                                                 u"(note) ",
                                                 u"\u201D ",
                                                 u"paragraph ",
                                                 u"\u65E5\u672C\u8A9E",
                                                 u"line-breaking "};
    std::mt19937 Random(7);
    std::uniform_int_distribution<size_t> Pick(0, std::size(kFragments) - 1);
    String Out;
    // size() counts UTF-16 units, so about 5.2 million of them fill the 10 MB.
    while (Out.size() * sizeof(char16_t) < kBenchTextBytes)
      Out += kFragments[Pick(Random)];
    return Out;
  }();
  return Text;
}

void BM_ReadNumEx(benchmark::State& State) {
  const String& Text = BenchNumbersText();
  for (auto _ : State) {
    State.PauseTiming();  // the cursor holds its own copy of the text
    vexo::TStringParser Parser(Text);
    State.ResumeTiming();
    while (!Parser.Empty())
      benchmark::DoNotOptimize(Parser.ReadNumEx());
  }
  // Two bytes a character, against one in BM_FromChars: for the same numbers in the same time this
  // reports twice the bytes per second, so compare the times.
  State.SetBytesProcessed(State.iterations() * Text.size() * sizeof(char16_t));
}

void BM_FromChars(benchmark::State& State) {
  const std::string& Text = BenchNumbersAscii();
  for (auto _ : State) {
    const char* p = Text.data();
    const char* End = p + Text.size();
    while (p < End) {
      long double Value;
      // ptr stops at the blank after the number and the 1 steps over it; the text ends with a
      // blank, so the last step lands exactly on End.
      p = std::from_chars(p, End, Value).ptr + 1;
      benchmark::DoNotOptimize(Value);
    }
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
}

void BM_ReadtoWordBreak(benchmark::State& State) {
  const String& Text = BenchMixedText();
  String Unit;
  for (auto _ : State) {
    State.PauseTiming();
    vexo::TStringParser Parser(Text);
    State.ResumeTiming();
    // Ends only if every call moves the cursor forward.
    while (!Parser.Empty()) {
      Parser.ReadtoWordBreak(Unit);
      benchmark::DoNotOptimize(Unit.data());
    }
  }
  State.SetBytesProcessed(State.iterations() * Text.size() * sizeof(char16_t));
}

BENCHMARK(BM_ReadNumEx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadtoWordBreak)->Unit(benchmark::kMillisecond);

}  // namespace
