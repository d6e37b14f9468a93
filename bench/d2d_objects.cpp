// The Direct2D canvas's companions against the libraries called directly: a 100-frame 500 x 500
// GIF stepped and composed frame by frame against gfx's own composition, a 10,000-segment path
// built and bounded against a Cairo path with cairo_path_extents, and a 2000 x 2000 PNG loaded
// and made a bitmap against libpng's simplified reader into a premultiplied buffer.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>

#include <memory>
#include <vector>

#include "bench_images.h"
#include "vexo/gfx/gif.h"
#include "vexo/gfx/png.h"
#include "vexo/view.h"

namespace {

using namespace vexo;

// Pairs each companion object of the canvas with a more direct way to the same work, feeding both
// sides the same input. The GIF and PNG bytes are generated on first use and kept, and each
// benchmark fetches them before its loop, so encoding is not timed. The GIF sides keep one decoded
// image across iterations, whereas the path and PNG sides start from nothing each time.
constexpr int kGifSide = 500;
constexpr int kGifFrames = 100;
constexpr int kPathSegments = 10000;
constexpr int kPngSide = 2000;

const rtl::TBytes& GifBytes() {
  static const rtl::TBytes bytes = benchimages::AnimatedGif(kGifSide, kGifSide, kGifFrames);
  return bytes;
}

const rtl::TBytes& PngBytes() {
  static const rtl::TBytes bytes =
      gfx::EncodePng(gfx::ImageOfBitmap(*benchimages::GradientBitmap(kPngSide, kPngSide)));
  return bytes;
}

rtl::TRefPtr<d2d::TBitmapRenderTarget> Target(int side) {
  return new d2d::TBitmapRenderTarget(
      {uint32_t(side), uint32_t(side)},
      {d2d::DXGI_FORMAT::B8G8R8A8_UNORM, d2d::D2D1_ALPHA_MODE::PREMULTIPLIED});
}

void GifFramesOurs(benchmark::State& state) {
  rtl::TRefPtr<THtImageDX> image(new THtImageDX);
  image->OnLoaded(GifBytes());
  const rtl::TRefPtr<d2d::TBitmapRenderTarget> target = Target(kGifSide);
  // The image is not reset between iterations, so each one carries on from the frame where the
  // last stopped.
  for (auto _ : state)
    for (int f = 0; f < kGifFrames; ++f) {
      image->NextFrame(1000);
      image->ComposeFrame(*target);
    }
}

void GifFramesGfx(benchmark::State& state) {
  std::unique_ptr<gfx::TGifImage> gif = gfx::TGifImage::Decode(GifBytes());
  // The order is 1, 2 and so on to 99, then 0, so an iteration ends on the first frame and the
  // next repeats the same steps.
  for (auto _ : state)
    for (int f = 0; f < kGifFrames; ++f)
      benchmark::DoNotOptimize(&gif->SelectFrame((f + 1) % kGifFrames));
}

void PathOurs(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<THtPath> path(THtPathDX::StaticClass().Create(false));
    path->MoveTo(0, 0);
    // The remainders keep points within 0 to 996 and 0 to 990. At 997 x falls back to 0, which
    // adds a long segment across the box.
    for (int i = 1; i <= kPathSegments; ++i)
      path->LineTo(float(i % 997), float((i * 7) % 991));
    rtl::TRectF bounds;
    path->GetBounds(bounds, nullptr);
    benchmark::DoNotOptimize(bounds);
  }
}

void PathCairo(benchmark::State& state) {
  // Nothing is painted; the surface exists only because a context needs one, and path extents
  // ignore its size.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  for (auto _ : state) {
    // cairo_path_extents leaves the path in place, so without this it would grow with every
    // iteration.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    for (int i = 1; i <= kPathSegments; ++i)
      cairo_line_to(cr, i % 997, (i * 7) % 991);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    benchmark::DoNotOptimize(x2);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void PngOurs(benchmark::State& state) {
  // One pixel is enough, as the target is only handed to MakeBitmap and not drawn on.
  const rtl::TRefPtr<d2d::TBitmapRenderTarget> target = Target(1);
  const rtl::TBytes& bytes = PngBytes();
  for (auto _ : state) {
    // A new object each time, so no iteration finds the image already loaded.
    rtl::TRefPtr<THtImageDX> image(new THtImageDX);
    image->OnLoaded(bytes);
    image->MakeBitmap(*target);
    benchmark::DoNotOptimize(image->Bitmap.Get());
  }
}

void PngLibpng(benchmark::State& state) {
  std::vector<uint8_t> pixels;
  const rtl::TBytes& bytes = PngBytes();
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
    // Set after the header is read and before PNG_IMAGE_SIZE, which depends on it: 2000 x 2000 x 4
    // is 16,000,000 bytes.
    image.format = PNG_FORMAT_BGRA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    // libpng delivers straight alpha, so colours are multiplied here. Adding 127 rounds to
    // nearest: 200 at alpha 150 gives 30127 / 255 = 118, where plain division would give 117.
    for (size_t i = 0; i < pixels.size(); i += 4) {
      const unsigned a = pixels[i + 3];
      for (size_t c = 0; c < 3; ++c)
        pixels[i + c] = uint8_t((pixels[i + c] * a + 127) / 255);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

}  // namespace

BENCHMARK(GifFramesOurs)->Name("GifFrames/ours/100x500x500")->Unit(benchmark::kMillisecond);
BENCHMARK(GifFramesGfx)->Name("GifFrames/gfx/100x500x500")->Unit(benchmark::kMillisecond);
BENCHMARK(PathOurs)->Name("PathBounds/ours/10000-segments")->Unit(benchmark::kMicrosecond);
BENCHMARK(PathCairo)->Name("PathBounds/cairo/10000-segments")->Unit(benchmark::kMicrosecond);
BENCHMARK(PngOurs)->Name("LoadPng/ours/2000x2000")->Unit(benchmark::kMillisecond);
BENCHMARK(PngLibpng)->Name("LoadPng/libpng/2000x2000")->Unit(benchmark::kMillisecond);
