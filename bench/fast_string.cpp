// The string builders against the standard library and ICU.
#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <string>

#include "vexo/core/base/fast_raw_string.h"
#include "vexo/core/base/fast_string.h"

namespace {

// Mostly ASCII markup with some Latin-1, BMP and astral text, as a writer produces.
std::u16string BenchMixedText(size_t units) {
  // Covers every UTF-8 length: ASCII takes one byte, the umlauts and sharp s two, the dash, euro
  // sign and CJK characters three, and the emoji, a surrogate pair in UTF-16, four.
  const std::u16string pattern =
      u"<p class=\"note\">Gr\u00fc\u00dfe aus K\u00f6ln \u2013 5 \u20ac, \u65e5\u672c \U0001F600</p>\n";
  std::u16string text;
  // The loop can overshoot by up to one pattern less a unit before resize trims it, so the extra
  // room avoids a reallocation.
  text.reserve(units + pattern.size());
  while (text.size() < units)
    text += pattern;
  text.resize(units);
  // The cut can fall inside the emoji's surrogate pair. Replacing a trailing high half keeps the
  // text well formed at exactly the requested length. Units must be at least 1, as back() needs a
  // character.
  if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.back() = u'.';
  return text;
}

constexpr int32_t kBenchDelta = 65535;

void BM_FastStringAddChar(benchmark::State& state) {
  const std::u16string text = BenchMixedText(state.range(0));
  for (auto _ : state) {
    // A new builder per iteration starts empty, so its construction and release are timed along
    // with the appends, and so is the AsString call that yields the result.
    vexo::TFastString fs(kBenchDelta);
    for (char16_t c : text)
      fs.AddChar(c);
    benchmark::DoNotOptimize(fs.AsString());
  }
  state.SetBytesProcessed(state.iterations() * text.size() * sizeof(char16_t));
}

void BM_U16StringPushBackReserved(benchmark::State& state) {
  const std::u16string text = BenchMixedText(state.range(0));
  for (auto _ : state) {
    std::u16string s;
    // Reserving the full size leaves the standard string one allocation and no regrowth, which
    // makes it a demanding baseline.
    s.reserve(text.size());
    for (char16_t c : text)
      s.push_back(c);
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(state.iterations() * text.size() * sizeof(char16_t));
}

// Appends of short pieces, the other common writer pattern.
constexpr size_t kBenchPiece = 12;

void BM_FastStringAddPieces(benchmark::State& state) {
  const std::u16string text = BenchMixedText(state.range(0));
  // A substr of the view copies nothing, whereas one of the string would build a new string for
  // each piece and add that to the timing.
  const std::u16string_view view(text);
  for (auto _ : state) {
    vexo::TFastString fs(kBenchDelta);
    // substr shortens the last piece to what is left: 65,536 units make 5,461 pieces of 12 and one
    // of 4.
    for (size_t i = 0; i < view.size(); i += kBenchPiece)
      fs.Add(view.substr(i, kBenchPiece));
    benchmark::DoNotOptimize(fs.AsString());
  }
  state.SetBytesProcessed(state.iterations() * text.size() * sizeof(char16_t));
}

void BM_U16StringAppendPiecesReserved(benchmark::State& state) {
  const std::u16string text = BenchMixedText(state.range(0));
  const std::u16string_view view(text);
  for (auto _ : state) {
    std::u16string s;
    s.reserve(text.size());
    for (size_t i = 0; i < view.size(); i += kBenchPiece)
      s.append(view.substr(i, kBenchPiece));
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(state.iterations() * text.size() * sizeof(char16_t));
}

// UTF-16 input of 1, 10 and 100 MB.
void BM_AddUTF8(benchmark::State& state) {
  // The argument counts bytes here, not units as in the append cases: 1 << 20 gives 524,288 units.
  const std::u16string text = BenchMixedText(state.range(0) / sizeof(char16_t));
  for (auto _ : state) {
    vexo::TFastRawString fs(kBenchDelta);
    fs.AddUTF8(text);
    benchmark::DoNotOptimize(fs.Last->Data.get());
  }
  state.SetBytesProcessed(state.iterations() * text.size() * sizeof(char16_t));
}

void BM_IcuStrToUTF8(benchmark::State& state) {
  const std::u16string text = BenchMixedText(state.range(0) / sizeof(char16_t));
  for (auto _ : state) {
    // Three bytes per unit is the worst case, since a surrogate pair needs four bytes for two
    // units. The largest input, 52,428,800 units, needs 157,286,400 bytes, which still fits ICU's
    // int32_t capacity. Filling the buffer with zeros is part of the timed work.
    std::string out(3 * text.size(), '\0');
    int32_t length = 0;
    // ICU functions return at once when the status passed in is already a failure, so it is reset
    // for each conversion.
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) state.SkipWithError("ICU conversion failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * text.size() * sizeof(char16_t));
}

}  // namespace

BENCHMARK(BM_FastStringAddChar)->Arg(1 << 16)->Arg(1 << 22);
BENCHMARK(BM_U16StringPushBackReserved)->Arg(1 << 16)->Arg(1 << 22);
BENCHMARK(BM_FastStringAddPieces)->Arg(1 << 16)->Arg(1 << 22);
BENCHMARK(BM_U16StringAppendPiecesReserved)->Arg(1 << 16)->Arg(1 << 22);
BENCHMARK(BM_AddUTF8)->Arg(1 << 20)->Arg(10 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuStrToUTF8)->Arg(1 << 20)->Arg(10 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond);
