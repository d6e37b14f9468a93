// Images from "data:" URLs through the document's cache: 1,000 distinct small PNGs, and one URL
// asked 1,000 times, against GLib's Base64 decoder and Cairo's PNG reader on the same payloads
// (which keep no cache). Targets: distinct within 0.8x of the peer (ours also hashes and caches),
// repeated at least 10x faster.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib.h>

#include <cstring>
#include <string>
#include <vector>

#include "vexo/core/base/base64_strings.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/image.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

constexpr int kImages = 1000;

// Only the low 16 bits of Seed reach the pixels, so seeds below 65536 give distinct images: 300
// puts 44 and 1 in the first two bytes of each pixel. The third byte runs from 0 to 252, the same
// in every image.
rtl::TBytes SmallPng(uint32_t Seed) {
  gfx::TBgraImage image{8, 8, {}};
  for (uint32_t i = 0; i < 64; ++i)
    image.Pixels.insert(image.Pixels.end(), {uint8_t(Seed), uint8_t(Seed >> 8), uint8_t(i * 4), 255});
  return gfx::EncodePng(image);
}

struct TPayloads {
  std::vector<String> Urls;
  std::vector<std::string> Base64;
};

// Both sets are built on the first call, whichever is asked for, and live until the program exits.
// Callers fetch them before their timing loop, so encoding is never measured.
const TPayloads& Payloads(bool Distinct) {
  static const auto make = [](bool distinct) {
    TPayloads payloads;
    for (int i = 0; i < kImages; ++i) {
      const String base64 = Base64EncodeBytes(SmallPng(distinct ? uint32_t(i) : 0));
      payloads.Urls.push_back(u"data:image/png;base64," + base64);
      payloads.Base64.push_back(rtl::UTF8Encode(base64));
    }
    return payloads;
  };
  static const TPayloads distinct = make(true);
  static const TPayloads repeated = make(false);
  return Distinct ? distinct : repeated;
}

void Ours(benchmark::State& State, bool Distinct) {
  const TPayloads& payloads = Payloads(Distinct);
  THtDocument doc;
  for (auto _ : State) {
    for (const String& url : payloads.Urls)
      benchmark::DoNotOptimize(doc.GetImage(url, nullptr));
    // Emptying the cache is left out of the time. Without it, the distinct URLs would be misses
    // only in the first iteration.
    State.PauseTiming();
    doc.ResetImageCache();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * kImages);
}

// A cursor over bytes it does not own: Data moves forward as Left shrinks, so together they always
// mark the unread tail.
struct TPngReader {
  const guchar* Data;
  gsize Left;
};

// Cairo asks for the stream piece by piece and needs each piece whole, so a short remainder is an
// error, not a partial copy. Testing first also keeps the unsigned Left from wrapping.
cairo_status_t ReadPng(void* Closure, unsigned char* Data, unsigned int Length) {
  auto& reader = *static_cast<TPngReader*>(Closure);
  if (Length > reader.Left) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(Data, reader.Data, Length);
  reader.Data += Length;
  reader.Left -= Length;
  return CAIRO_STATUS_SUCCESS;
}

void GlibCairo(benchmark::State& State, bool Distinct) {
  const TPayloads& payloads = Payloads(Distinct);
  for (auto _ : State) {
    for (const std::string& base64 : payloads.Base64) {
      gsize length = 0;
      guchar* bytes = g_base64_decode(base64.c_str(), &length);
      // ReadPng advances the reader's own pointer, so bytes still holds the start of the block for
      // g_free.
      TPngReader reader{bytes, length};
      cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
      benchmark::DoNotOptimize(cairo_image_surface_get_width(surface));
      cairo_surface_destroy(surface);
      g_free(bytes);
    }
  }
  State.SetItemsProcessed(State.iterations() * kImages);
}

// The final bool picks the payload set; the word before it is only a label, which Name replaces.
BENCHMARK_CAPTURE(Ours, distinct, true)->Name("DataImages/ours/distinct")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GlibCairo, distinct, true)
    ->Name("DataImages/glib+cairo/distinct")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, repeated, false)->Name("DataImages/ours/repeated")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GlibCairo, repeated, false)
    ->Name("DataImages/glib+cairo/repeated")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo
