// The device-context layer against the libraries below it called directly: rectangle fills and
// stretched one-pixel blends against pixman, outlines against Cairo's aliased strokes, and hit
// tests of a path's region against cairo_in_fill.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <cmath>
#include <random>
#include <vector>

#include "vexo/gdi/blit.h"
#include "vexo/gdi/dc.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/region.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"

namespace {

using namespace vexo;

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 1024;
constexpr int kCalls = 10000;

// Call i's rectangle: 10,000 small boxes spread over the target.
rtl::TRect BoxOf(int i) {
  // The moduli leave room for the largest box, so none is clipped: right edges reach at most 1239
  // + 39 = 1278 and bottoms 993 + 29 = 1022. Call 100 gives x = 3700 % 1240 = 1220 and y = 9100 %
  // 994 = 154, with a size of 12 x 10.
  const int32_t x = (i * 37) % (kWidth - 40), y = (i * 91) % (kHeight - 30);
  return {x, y, x + 8 + i % 32, y + 6 + i % 24};
}

// The image shares the bitmap's pixels instead of copying them, so the bitmap must outlive it, and
// the caller releases it with pixman_image_unref. Cairo and pixman both count the stride in bytes.
pixman_image_t* PixmanViewOf(gfx::TBitmap32& bitmap) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, bitmap.Width(), bitmap.Height(),
                                  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(bitmap.Surface())),
                                  bitmap.Stride());
}

void FillRectOurs(benchmark::State& state) {
  gfx::TBitmap32 target(kWidth, kHeight);
  auto dc = gdi::TDC::Bitmap(target);
  const gdi::TBrush brush = gdi::TBrush::Solid(gdi::RGB(30, 60, 90));
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i)
      gdi::FillRect(*dc, BoxOf(i), brush);
}

void FillRectPixman(benchmark::State& state) {
  gfx::TBitmap32 target(kWidth, kHeight);
  pixman_image_t* image = PixmanViewOf(target);
  // pixman takes 16 bits per channel, so an 8-bit value is widened by repeating its byte: 60, or
  // 0x3C, becomes 0x3C3C.
  const pixman_color_t color{0x5A5A, 0x3C3C, 0x1E1E, 0xFFFF};
  for (auto _ : state) {
    // Cairo needs a flush before its pixels are changed directly and a mark_dirty afterwards, so
    // that it does not work from stale state. Both are timed, once per 10,000 fills.
    cairo_surface_flush(target.Surface());
    for (int i = 0; i < kCalls; ++i) {
      const rtl::TRect r = BoxOf(i);
      // The narrowing casts lose nothing, as BoxOf stays within 1280 x 1024 and its sizes are
      // positive.
      const pixman_rectangle16_t rect{int16_t(r.Left), int16_t(r.Top), uint16_t(r.Right - r.Left),
                                      uint16_t(r.Bottom - r.Top)};
      pixman_image_fill_rectangles(PIXMAN_OP_SRC, image, &color, 1, &rect);
    }
    cairo_surface_mark_dirty(target.Surface());
  }
  pixman_image_unref(image);
}

void AlphaBlendOurs(benchmark::State& state) {
  gfx::TBitmap32 target(kWidth, kHeight), pixel(1, 1);
  // The pixel is stored premultiplied, with its channels already scaled by the alpha of 0x80.
  pixel.ScanLine(0)[0] = gfx::PremultiplyColor(0x80336699);
  auto dc = gdi::TDC::Bitmap(target);
  auto source = gdi::TDC::Bitmap(pixel);
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) {
      const rtl::TRect r = BoxOf(i);
      // The 1 x 1 source area is stretched over the whole box, so the single pixel acts as a
      // translucent fill.
      gdi::AlphaBlend(*dc, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, *source, 0, 0, 1, 1,
                      {255, true});
    }
}

void AlphaBlendPixman(benchmark::State& state) {
  gfx::TBitmap32 target(kWidth, kHeight);
  pixman_image_t* image = PixmanViewOf(target);
  // The same colour as the source pixel in AlphaBlendOurs, premultiplied by hand because pixman
  // expects that: 0x33 * 128 / 255 rounds to 0x1A, 0x66 to 0x33 and 0x99 to 0x4D, each byte then
  // repeated to fill 16 bits.
  const pixman_color_t color{0x1A1A, 0x3333, 0x4D4D, 0x8080};
  // A solid source has no size, so pixman needs no scaling step to cover a box.
  pixman_image_t* solid = pixman_image_create_solid_fill(&color);
  for (auto _ : state) {
    cairo_surface_flush(target.Surface());
    for (int i = 0; i < kCalls; ++i) {
      const rtl::TRect r = BoxOf(i);
      pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, image, 0, 0, 0, 0, r.Left, r.Top,
                               r.Right - r.Left, r.Bottom - r.Top);
    }
    cairo_surface_mark_dirty(target.Surface());
  }
  pixman_image_unref(solid);
  pixman_image_unref(image);
}

// Half the outlines rectangles, half ellipses, with a clear brush.
void OutlinesOurs(benchmark::State& state, int width) {
  gfx::TBitmap32 target(kWidth, kHeight);
  auto dc = gdi::TDC::Bitmap(target);
  // Pen and brush are selected once and stay in the context for all the calls, so selecting them
  // is not timed.
  dc->SelectPen(gdi::TPen(gdi::TPenStyle::Solid, width, gdi::RGB(200, 40, 40)));
  dc->SelectBrush(gdi::TBrush::Clear());
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) {
      const rtl::TRect r = BoxOf(i);
      if (i % 2)
        gdi::Ellipse(*dc, r.Left, r.Top, r.Right, r.Bottom);
      else
        gdi::Rectangle(*dc, r.Left, r.Top, r.Right, r.Bottom);
    }
}

void OutlinesCairo(benchmark::State& state, int width) {
  gfx::TBitmap32 target(kWidth, kHeight);
  cairo_t* cr = cairo_create(target.Surface());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, width);
  cairo_set_source_rgb(cr, 200 / 255.0, 40 / 255.0, 40 / 255.0);
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) {
      const rtl::TRect r = BoxOf(i);
      if (i % 2) {
        // Cairo has no ellipse call, so a unit circle is moved and scaled to the box: one from
        // (10, 10) to (30, 20) gets centre (20, 15) and radii 10 and 5. The path keeps its shape
        // after the restore, which must come before the stroke, or the pen would be scaled as well
        // and vary in thickness.
        cairo_save(cr);
        cairo_translate(cr, (r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
        cairo_scale(cr, (r.Right - r.Left) / 2.0, (r.Bottom - r.Top) / 2.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
      } else {
        // The box has whole coordinates, so the half pixel puts the path on pixel centres, where a
        // line of width 1 covers exactly one row or column.
        cairo_rectangle(cr, r.Left + 0.5, r.Top + 0.5, r.Right - r.Left, r.Bottom - r.Top);
      }
      cairo_stroke(cr);
    }
  cairo_destroy(cr);
}

// A 500-vertex star-like polygon around the middle of the target.
std::vector<rtl::TPoint> Polygon500() {
  std::vector<rtl::TPoint> points;
  for (int i = 0; i < 500; ++i) {
    // Odd vertices lie at radius 480 and even ones at 300 to 420 in steps of 20, which gives the
    // jagged outline. Around (640, 512) the shape spans at most 160 to 1120 by 32 to 992, inside
    // the target.
    const double angle = i * 2 * M_PI / 500, radius = i % 2 ? 480 : 300 + (i % 7) * 20;
    points.push_back({int32_t(640 + radius * std::cos(angle)), int32_t(512 + radius * std::sin(angle))});
  }
  return points;
}

std::vector<rtl::TPoint> QueryPoints() {
  // The fixed seed gives both sides the same 100,000 points on every run. Braces evaluate their
  // items left to right, so X takes the first number of each pair.
  std::mt19937 random(7);
  std::vector<rtl::TPoint> points(100000);
  for (rtl::TPoint& p : points)
    p = {int32_t(random() % kWidth), int32_t(random() % kHeight)};
  return points;
}

void PtInRegionOurs(benchmark::State& state) {
  auto dc = gdi::TDC::CreateScreenCompatible();
  gfx::TBitmap32 target(kWidth, kHeight);
  dc->SelectBitmap(&target);
  // Between BeginPath and EndPath the polygon is recorded rather than drawn, and PathToRegion
  // needs the finished path, so these calls must keep their order. All of this is done before the
  // loop; only the point queries are timed.
  gdi::BeginPath(*dc);
  gdi::Polygon(*dc, Polygon500());
  gdi::EndPath(*dc);
  const gdi::TRegion region = *gdi::PathToRegion(*dc);
  const std::vector<rtl::TPoint> queries = QueryPoints();
  for (auto _ : state) {
    // Counting the hits and passing the total on keeps the queries from being optimised away.
    int inside = 0;
    for (const rtl::TPoint& p : queries)
      inside += gdi::PtInRegion(region, p.X, p.Y);
    benchmark::DoNotOptimize(inside);
  }
}

void PtInRegionCairo(benchmark::State& state) {
  // cairo_in_fill looks only at the path, not at the surface's size or clip, so one pixel is
  // enough to create a context.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  const std::vector<rtl::TPoint> polygon = Polygon500();
  cairo_move_to(cr, polygon[0].X, polygon[0].Y);
  // The loop repeats the first vertex, which adds a zero-length segment and leaves the filled area
  // unchanged.
  for (const rtl::TPoint& p : polygon)
    cairo_line_to(cr, p.X, p.Y);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  const std::vector<rtl::TPoint> queries = QueryPoints();
  for (auto _ : state) {
    int inside = 0;
    for (const rtl::TPoint& p : queries)
      inside += cairo_in_fill(cr, p.X + 0.5, p.Y + 0.5);
    benchmark::DoNotOptimize(inside);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Times are per iteration of 10,000 calls, so 1,000 microseconds shown means 100 nanoseconds per
// call.
BENCHMARK(FillRectOurs)->Name("FillRect/ours/10000")->Unit(benchmark::kMicrosecond);
BENCHMARK(FillRectPixman)->Name("FillRect/pixman/10000")->Unit(benchmark::kMicrosecond);
BENCHMARK(AlphaBlendOurs)->Name("AlphaBlend/ours/10000-stretched-1x1")->Unit(benchmark::kMicrosecond);
BENCHMARK(AlphaBlendPixman)->Name("AlphaBlend/pixman/10000-stretched-1x1")->Unit(benchmark::kMicrosecond);
// The capture passes 1 as the pen width, and Name replaces the generated name so that both sides
// share the pattern group/side/case.
BENCHMARK_CAPTURE(OutlinesOurs, width1, 1)->Name("Outlines/ours/10000-width1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OutlinesCairo, width1, 1)
    ->Name("Outlines/cairo/10000-width1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OutlinesOurs, width3, 3)->Name("Outlines/ours/10000-width3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OutlinesCairo, width3, 3)
    ->Name("Outlines/cairo/10000-width3")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PtInRegionOurs)->Name("PtInRegion/ours/100000-on-500-vertices")->Unit(benchmark::kMicrosecond);
BENCHMARK(PtInRegionCairo)->Name("PtInRegion/cairo/100000-on-500-vertices")->Unit(benchmark::kMicrosecond);

}  // namespace
