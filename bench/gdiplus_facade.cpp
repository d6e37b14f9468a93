// The GDI+-shaped layer against Cairo called directly: colour matrices on images, path fills, and
// a line of text against HarfBuzz and Cairo's glyph drawing.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <random>
#include <string>

#include "bench_text_line.h"
#include "vexo/gdiplus/font.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gdiplus/image_attributes.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gfx/bitmap32.h"

namespace {

using namespace vexo;

// Measures the GDI+-shaped layer's image, path and text drawing, with a direct Cairo or HarfBuzz
// routine to set against each group. The drawing loops written out here keep painting on one
// bitmap without clearing it, and end in cairo_surface_flush so that pending work counts towards
// the time. Both sides get their input from the same place: FillRandomPixels for images,
// RoundRectAt for paths and kEm for the text size.
constexpr int32_t kImageSide = 512;

// Random premultiplied pixels, a quarter of them transparent.
void FillRandomPixels(gfx::TBitmap32& bitmap) {
  // The fixed seed gives the layer's and Cairo's benchmarks the same pixels.
  std::mt19937 random(1);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    gfx::TRGBA* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      // Alpha is drawn first because a premultiplied channel may not exceed it: the remainder by a
      // + 1 gives 0 to a, and 0 when a is 0.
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
  // With the rest left as identity, colours keep their values and alpha is halved, which is what
  // cairo_paint_with_alpha with 0.5 does.
  fade[3][3] = 0.5f;
  DrawWithMatrix(state, fade);
}

void BM_ColorMatrixFull(benchmark::State& state) {
  gdip::TColorMatrix grey{};
  for (int row = 0; row < 3; ++row) {
    // The three output columns get the same weights, so red, green and blue come out equal: 200,
    // 100, 50 gives 60 + 59 + 5.5 = 124.5 in each.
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
  // W, H and R keep their defaults. Index 27 gives column 2, row 1, so (40, 12); steps of 20 and
  // 12 are smaller than the 40 x 24 size, so neighbours overlap.
  return {static_cast<float>(i % 25) * 20, static_cast<float>(i / 25) * 12};
}

void BM_FillPathRoundRects(benchmark::State& state) {
  gfx::TBitmap32 target(kImageSide, kImageSide);
  gdip::TGraphics g(target);
  g.SetSmoothingMode(gdip::TSmoothingMode::AntiAlias);
  // Built once, so the timed loop only fills; the Cairo counterpart lays out its curves anew in
  // each iteration.
  std::vector<gdip::TGraphicsPath> paths(kRoundRects);
  for (int i = 0; i < kRoundRects; ++i) {
    const TRoundRect r = RoundRectAt(i);
    gdip::TGraphicsPath& p = paths[i];
    // AddArc takes the full ellipse's box, hence the diameter, 12 for a radius of 6. The arcs
    // leave gaps along the sides, which the path joins with straight lines; CloseFigure adds the
    // left one.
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

// The same rounded rectangles as Cairo curves: quarter circles as one cubic each, as AddArc makes
// them.
void BM_CairoFillRoundRects(benchmark::State& state) {
  gfx::TBitmap32 target(kImageSide, kImageSide);
  cairo_t* cr = cairo_create(target.Surface());
  // The paths' own fill mode, Alternate.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // A cubic for a quarter circle puts its control points k radii along the tangents, about 0.5523;
  // for R = 6 that leaves c at about 2.69 from the corner.
  const double k = 4.0 / 3.0 * std::tan(3.14159265358979 / 8);
  for (auto _ : state) {
    for (int i = 0; i < kRoundRects; ++i) {
      const TRoundRect r = RoundRectAt(i);
      const double left = r.X, top = r.Y, right = r.X + r.W, bottom = r.Y + r.H, c = r.R * (1 - k);
      cairo_new_path(cr);
      cairo_move_to(cr, left, top + r.R);
      cairo_curve_to(cr, left, top + c, left + c, top, left + r.R, top);
      cairo_line_to(cr, right - r.R, top);
      cairo_curve_to(cr, right - c, top, right, top + c, right, top + r.R);
      cairo_line_to(cr, right, bottom - r.R);
      cairo_curve_to(cr, right, bottom - c, right - c, bottom, right - r.R, bottom);
      cairo_line_to(cr, left + r.R, bottom);
      cairo_curve_to(cr, left + c, bottom, left, bottom - c, left, bottom - r.R);
      cairo_close_path(cr);
      // The same colour as the brush 0x80336699, split into its ARGB bytes; Cairo takes the
      // channels unpremultiplied.
      cairo_set_source_rgba(cr, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0x80 / 255.0);
      cairo_fill(cr);
    }
    cairo_surface_flush(target.Surface());
  }
  cairo_destroy(cr);
}

constexpr int32_t kEm = 15;

// A line of text drawn the way the canvas draws it.
struct TTextBench {
  // Must be declared before Graphics, which is constructed on it; members are built in declaration
  // order and destroyed in reverse.
  gfx::TBitmap32 Target{600, 40};
  gdip::TGraphics Graphics{Target};
  gdip::TFont Font{gdip::TFontFamily(u"Liberation Sans"), kEm, {}};
  gdip::TStringFormat Format = gdip::TStringFormat::GenericTypographic();
  gdip::TSolidBrush Brush{0xFF202020};

  TTextBench() {
    Graphics.SetTextRenderingHint(gdip::TTextRenderingHint::ClearTypeGridFit);
    Format.SetFormatFlags({gdip::TStringFormatFlag::NoClip, gdip::TStringFormatFlag::NoWrap});
  }
  void Draw(const std::u16string& line) {
    Graphics.DrawString(line, Font, {2, 2, 598, 38}, Format, Brush);
    cairo_surface_flush(Target.Surface());
  }
};

void BM_DrawString(benchmark::State& state) {
  TTextBench bench;
  for (auto _ : state)
    bench.Draw(bench::kSixtyCharacters);
}

// Every iteration a line not drawn before: what the first paint of a page costs, with no shaped
// line to reuse.
void BM_DrawStringFirstTime(benchmark::State& state) {
  TTextBench bench;
  std::u16string line = bench::kSixtyCharacters;
  uint32_t serial = 0;
  for (auto _ : state) {
    // Changes the line in place, which is why it is a copy of the shared text; the spelling itself
    // is inside the timed loop.
    bench::SpellSerial(line, serial++);
    bench.Draw(line);
  }
}

// The same line shaped by HarfBuzz and drawn with cairo_show_glyphs, on the same Cairo font face.
void BM_HarfBuzzAndCairo(benchmark::State& state) {
  const gdip::TFont font(gdip::TFontFamily(u"Liberation Sans"), kEm, {});
  bench::HarfBuzzAndCairoLine(state, font.Face()->CairoFontFace(), "Liberation Sans", kEm, 2, 16,
                              CAIRO_HINT_STYLE_FULL);
}

BENCHMARK(BM_ColorMatrixAlphaOnly);
BENCHMARK(BM_ColorMatrixFull);
BENCHMARK(BM_CairoPaintWithAlpha);
BENCHMARK(BM_FillPathRoundRects);
BENCHMARK(BM_CairoFillRoundRects);
BENCHMARK(BM_DrawString);
BENCHMARK(BM_DrawStringFirstTime);
BENCHMARK(BM_HarfBuzzAndCairo);

}  // namespace
