// The GDI+-shaped layer against Cairo called directly: colour matrices on images and path fills.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <random>

#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gdiplus/image_attributes.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gfx/bitmap32.h"

namespace {

using namespace vexo;

constexpr int32_t kImageSide = 512;

// Random premultiplied pixels, a quarter of them transparent.
void FillRandomPixels(gfx::TBitmap32& bitmap) {
  std::mt19937 random(1);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    TRGBA* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const uint8_t a = random() % 4 == 0 ? 0 : static_cast<uint8_t>(random());
      row[x] = {static_cast<uint8_t>(random() % (a + 1)), static_cast<uint8_t>(random() % (a + 1)),
                static_cast<uint8_t>(random() % (a + 1)), a};
    }
  }
}

void DrawWithMatrix(benchmark::State& state, const gdip::TColorMatrix& matrix) {
  gfx::TBitmap32 pixels(kImageSide, kImageSide), target(kImageSide, kImageSide);
  FillRandomPixels(pixels);
  gdip::TBitmap image(pixels);
  gdip::TImageAttributes attributes;
  attributes.SetColorMatrix(matrix);
  gdip::TGraphics g(target);
  const rtl::TRectF whole{0, 0, kImageSide, kImageSide};
  for (auto _ : state) {
    g.DrawImage(image, whole, whole, &attributes);
    cairo_surface_flush(target.Surface());
  }
}

void BM_ColorMatrixAlphaOnly(benchmark::State& state) {
  gdip::TColorMatrix fade = gdip::IdentityColorMatrix();
  fade[3][3] = 0.5f;
  DrawWithMatrix(state, fade);
}

void BM_ColorMatrixFull(benchmark::State& state) {
  gdip::TColorMatrix grey{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col)
      grey[row][col] = row == 0 ? 0.3f : row == 1 ? 0.59f : 0.11f;
  }
  grey[3][3] = 0.5f;
  grey[4][4] = 1;
  DrawWithMatrix(state, grey);
}

void BM_CairoPaintWithAlpha(benchmark::State& state) {
  gfx::TBitmap32 pixels(kImageSide, kImageSide), target(kImageSide, kImageSide);
  FillRandomPixels(pixels);
  cairo_t* cr = cairo_create(target.Surface());
  for (auto _ : state) {
    cairo_set_source_surface(cr, pixels.Surface(), 0, 0);
    cairo_paint_with_alpha(cr, 0.5);
    cairo_surface_flush(target.Surface());
  }
  cairo_destroy(cr);
}

constexpr int kRoundRects = 1000;

// Rounded rectangle i of a grid on the 512 x 512 target.
struct TRoundRect {
  float X, Y, W = 40, H = 24, R = 6;
};
TRoundRect RoundRectAt(int i) {
  return {static_cast<float>(i % 25) * 20, static_cast<float>(i / 25) * 12};
}

void BM_FillPathRoundRects(benchmark::State& state) {
  gfx::TBitmap32 target(kImageSide, kImageSide);
  gdip::TGraphics g(target);
  g.SetSmoothingMode(gdip::TSmoothingMode::AntiAlias);
  std::vector<gdip::TGraphicsPath> paths(kRoundRects);
  for (int i = 0; i < kRoundRects; ++i) {
    const TRoundRect r = RoundRectAt(i);
    gdip::TGraphicsPath& p = paths[i];
    const float d = 2 * r.R;
    p.AddArc(r.X, r.Y, d, d, 180, 90);
    p.AddArc(r.X + r.W - d, r.Y, d, d, 270, 90);
    p.AddArc(r.X + r.W - d, r.Y + r.H - d, d, d, 0, 90);
    p.AddArc(r.X, r.Y + r.H - d, d, d, 90, 90);
    p.CloseFigure();
  }
  const gdip::TSolidBrush brush(0x80336699);
  for (auto _ : state) {
    for (const auto& p : paths)
      g.FillPath(brush, p);
    cairo_surface_flush(target.Surface());
  }
}

void BM_CairoFillRoundRects(benchmark::State& state) {
  gfx::TBitmap32 target(kImageSide, kImageSide);
  cairo_t* cr = cairo_create(target.Surface());
  // The paths' own fill mode, Alternate.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  constexpr double kPi = 3.14159265358979;
  for (auto _ : state) {
    for (int i = 0; i < kRoundRects; ++i) {
      const TRoundRect r = RoundRectAt(i);
      cairo_new_path(cr);
      cairo_arc(cr, r.X + r.R, r.Y + r.R, r.R, kPi, 1.5 * kPi);
      cairo_arc(cr, r.X + r.W - r.R, r.Y + r.R, r.R, 1.5 * kPi, 2 * kPi);
      cairo_arc(cr, r.X + r.W - r.R, r.Y + r.H - r.R, r.R, 0, 0.5 * kPi);
      cairo_arc(cr, r.X + r.R, r.Y + r.H - r.R, r.R, 0.5 * kPi, kPi);
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0x80 / 255.0);
      cairo_fill(cr);
    }
    cairo_surface_flush(target.Surface());
  }
  cairo_destroy(cr);
}

BENCHMARK(BM_ColorMatrixAlphaOnly);
BENCHMARK(BM_ColorMatrixFull);
BENCHMARK(BM_CairoPaintWithAlpha);
BENCHMARK(BM_FillPathRoundRects);
BENCHMARK(BM_CairoFillRoundRects);

}  // namespace
