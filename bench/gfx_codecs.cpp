// Image decoding against gdk-pixbuf's loaders on the same bytes, face matching against a direct
// fontconfig match, and shaping against bare hb_shape on the same HarfBuzz font.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>
#include <hb.h>

#include <memory>
#include <mutex>
#include <string>

#include "bench_fonts.h"
#include "bench_images.h"
#include "vexo/gfx/bmp.h"
#include "vexo/gfx/font_match.h"
#include "vexo/gfx/gif.h"
#include "vexo/gfx/ico.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/text_shaper.h"

namespace {

using namespace vexo;
using benchimages::AnimatedGif;
using benchimages::GradientBitmap;

// Compares image decoding, font matching and text shaping with the system libraries on the same
// input. Encoded images come from function-local statics, which build their bytes on first use and
// serve both decoders. PixbufLoaderFed writes the whole image into a new loader and hands the
// loader to the caller, who must release it; the pixbuf or animation read from it is borrowed and
// must not be used after that. The shaping pair and the direct font match prepare their face,
// buffer or configuration before the loop.
GdkPixbufLoader* PixbufLoaderFed(const char* type, const rtl::TBytes& bytes) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
  gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
  // Closing tells the loader that no more bytes follow, which completes the decoding; it must
  // precede reading the result and the final unref.
  gdk_pixbuf_loader_close(loader, nullptr);
  return loader;
}

const rtl::TBytes& BmpBytes() {
  static const rtl::TBytes bytes = gfx::EncodeBmp(*GradientBitmap(512, 512));
  return bytes;
}

const rtl::TBytes& IcoBytes() {
  // 256 is the largest side an ICO directory entry can state, since its width and height are
  // single bytes with 0 standing for 256.
  static const rtl::TBytes bytes = gfx::EncodeIco(*GradientBitmap(256, 256));
  return bytes;
}

const rtl::TBytes& GifBytes() {
  static const rtl::TBytes bytes = AnimatedGif(200, 150, 12);
  return bytes;
}

void BM_BmpDecode_Ours(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(gfx::DecodeBmp(BmpBytes()));
}
BENCHMARK(BM_BmpDecode_Ours);

void BM_BmpDecode_GdkPixbuf(benchmark::State& state) {
  for (auto _ : state) {
    GdkPixbufLoader* loader = PixbufLoaderFed("bmp", BmpBytes());
    benchmark::DoNotOptimize(gdk_pixbuf_loader_get_pixbuf(loader));
    g_object_unref(loader);
  }
}
BENCHMARK(BM_BmpDecode_GdkPixbuf);

void BM_IcoDecode_Ours(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(gfx::DecodeIco(IcoBytes()));
}
BENCHMARK(BM_IcoDecode_Ours);

void BM_IcoDecode_GdkPixbuf(benchmark::State& state) {
  for (auto _ : state) {
    GdkPixbufLoader* loader = PixbufLoaderFed("ico", IcoBytes());
    benchmark::DoNotOptimize(gdk_pixbuf_loader_get_pixbuf(loader));
    g_object_unref(loader);
  }
}
BENCHMARK(BM_IcoDecode_GdkPixbuf);

void BM_GifAllFrames_Ours(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<gfx::TGifImage> gif = gfx::TGifImage::Decode(GifBytes());
    for (int32_t i = 0; i < gif->FrameCount(); ++i)
      benchmark::DoNotOptimize(&gif->SelectFrame(i));
  }
}
BENCHMARK(BM_GifAllFrames_Ours);

void BM_GifAllFrames_GdkPixbuf(benchmark::State& state) {
  for (auto _ : state) {
    GdkPixbufLoader* loader = PixbufLoaderFed("gif", GifBytes());
    GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader);
    // A made-up clock starting at 0 drives the animation, so no real waiting takes place.
    GTimeVal time{0, 0};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &time);
    // The bound repeats the frame count given to AnimatedGif in GifBytes; change them together.
    for (int i = 0; i < 12; ++i) {
      benchmark::DoNotOptimize(gdk_pixbuf_animation_iter_get_pixbuf(iter));
      // 50,000 microseconds, or 50 ms: advance moves to the next frame only when the current
      // frame's delay has run out by this time.
      g_time_val_add(&time, 50 * 1000);
      gdk_pixbuf_animation_iter_advance(iter, &time);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_unref(iter);
    g_object_unref(loader);
  }
}
BENCHMARK(BM_GifAllFrames_GdkPixbuf);

void BM_MatchFace_CacheHit(benchmark::State& state) {
  // Fills the cache beforehand, so that the loop times lookups.
  gfx::MatchFace(u"Times New Roman", true, false);
  for (auto _ : state)
    benchmark::DoNotOptimize(gfx::MatchFace(u"Times New Roman", true, false));
}
BENCHMARK(BM_MatchFace_CacheHit);

void BM_MatchFace_DirectFcFontMatch(benchmark::State& state) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  for (auto _ : state) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Times New Roman:bold"));
    // Both substitutions must be applied to the pattern before FcFontMatch, which does not apply
    // them itself.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    benchmark::DoNotOptimize(match);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
}
BENCHMARK(BM_MatchFace_DirectFcFontMatch);

constexpr char16_t kTenWords[] = u"The quick brown fox jumps over the lazy dog again today";

void BM_ShapeLine_Ours(benchmark::State& state) {
  const auto face = gfx::MatchFace(u"Arial", false, false);
  for (auto _ : state)
    benchmark::DoNotOptimize(gfx::Shape(face, 16, kTenWords).Width);
}
BENCHMARK(BM_ShapeLine_Ours);

void BM_ShapeLine_BareHarfBuzz(benchmark::State& state) {
  const auto face = gfx::MatchFace(u"Arial", false, false);
  // Taken once for the whole loop, so locking adds nothing to each iteration.
  std::lock_guard guard(gfx::FontLock());  // as Shape holds it
  // Borrowed from the face, so it is not destroyed here and face must outlive its use.
  hb_font_t* font = face->HarfBuzzFontAt(16);
  hb_buffer_t* buffer = hb_buffer_create();
  const std::u16string_view text = kTenWords;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench::HarfBuzzAdvance(font, buffer, text));
  }
  hb_buffer_destroy(buffer);
}
BENCHMARK(BM_ShapeLine_BareHarfBuzz);

}  // namespace
