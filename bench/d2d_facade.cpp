// The Direct2D-shaped layer against Cairo called directly: 1,000 rounded rectangles filled as
// geometries, 2,000 dashed lines with square dash caps, a 60-character text layout made and drawn
// against hb_shape and cairo_show_glyphs, and a page-sized command list drawn against a Cairo
// recording surface replayed onto the same target.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <vector>

#include "bench_text_line.h"
#include "vexo/d2d/device_context.h"
#include "vexo/d2d/dwrite_factory.h"
#include "vexo/d2d/factory.h"
#include "vexo/gfx/font_match.h"

namespace {

using namespace vexo;
using namespace vexo::d2d;

// Runs each workload twice, once through the layer's device context and once as plain Cairo calls,
// on targets of equal size and colour. Shapes are computed from their index by modular arithmetic,
// so both sides get the same ones without a shared table. On the layer's side an iteration is
// bracketed by BeginDraw and EndDraw; the shape and page cases in Cairo end with a surface flush.
// Geometries, the stroke style, the text format and the recorded page are prepared ahead of the
// loops, while the text layout is made inside its loop because making it is part of what is
// measured.
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 1024;
constexpr int kRoundedRects = 1000;
constexpr int kDashedLines = 2000;
constexpr int32_t kEm = 16;

// Index 33 gives x = 1221 % 1220 = 1, y = 3003 % 984 = 51, a size of 53 x 17 and radii 7 and 4.
// The moduli keep each box inside the target, and the radii, at most 8 and 6, fit twice into the
// smallest box of 20 x 12, so corners do not overlap.
D2D1_ROUNDED_RECT RoundedRectOf(int i) {
  const float x = float((i * 37) % (kWidth - 60)), y = float((i * 91) % (kHeight - 40));
  return {{x, y, x + 20 + float(i % 40), y + 12 + float(i % 28)}, 4 + float(i % 5), 3 + float(i % 4)};
}

void CairoRoundedRect(cairo_t* cr, const D2D1_ROUNDED_RECT& r) {
  const double x = r.rect.left, y = r.rect.top, w = r.rect.right - r.rect.left,
               h = r.rect.bottom - r.rect.top;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Scaled by the radii, the elliptical corners become unit circles, and W and H are the box's
  // size counted in radii. Both radii must be above zero, or the matrix cannot be inverted.
  cairo_scale(cr, r.radiusX, r.radiusY);
  const double W = w / r.radiusX, H = h / r.radiusY;
  // Keeps the first arc from being joined by a line to an earlier current point. The later arcs
  // rely on that joining for the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, W - 1, 1, 1, -M_PI / 2, 0);
  cairo_arc(cr, W - 1, H - 1, 1, 0, M_PI / 2);
  cairo_arc(cr, 1, H - 1, 1, M_PI / 2, M_PI);
  cairo_arc(cr, 1, 1, 1, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
  // The path survives the restore, which brings back only the graphics state, so the caller fills
  // it under the unscaled matrix.
  cairo_restore(cr);
}

// A device context on a bitmap of its own.
struct TTarget {
  TTarget() : Context(new TDeviceContext) {
    // The bitmap stays a member because CommandListOurs points the context elsewhere to record and
    // then has to come back to it.
    Context->CreateBitmap({kWidth, kHeight}, nullptr, 0,
                          {{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}}, Bitmap);
    Context->SetTarget(Bitmap.Get());
    Context->CreateSolidColorBrush({0.2f, 0.4f, 0.6f, 1}, nullptr, Brush);
    D2D1CreateFactory(D2D1_FACTORY_TYPE::SINGLE_THREADED, Factory);
  }
  rtl::TRefPtr<TDeviceContext> Context;
  rtl::TRefPtr<TBitmap1> Bitmap;
  rtl::TRefPtr<TSolidColorBrush> Brush;
  rtl::TRefPtr<TFactory> Factory;
};

struct TCairoTarget {
  TCairoTarget()
      : Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
        Context(cairo_create(Surface)) {
    cairo_set_source_rgb(Context, 0.2, 0.4, 0.6);
  }
  ~TCairoTarget() {
    cairo_destroy(Context);
    cairo_surface_destroy(Surface);
  }
  // Declared before Context, since members are initialised in declaration order and Context is
  // created from this surface.
  cairo_surface_t* Surface;
  cairo_t* Context;
};

void RoundedRectsOurs(benchmark::State& state) {
  TTarget target;
  // These are made once and filled in every iteration; the Cairo side builds its path each time,
  // as cairo_fill consumes it.
  std::vector<rtl::TRefPtr<TRoundedRectangleGeometry>> geometries(kRoundedRects);
  for (int i = 0; i < kRoundedRects; ++i)
    target.Factory->CreateRoundedRectangleGeometry(RoundedRectOf(i), geometries[i]);
  for (auto _ : state) {
    target.Context->BeginDraw();
    for (const auto& geometry : geometries)
      target.Context->FillGeometry(*geometry, *target.Brush);
    benchmark::DoNotOptimize(target.Context->EndDraw());
  }
}

void RoundedRectsCairo(benchmark::State& state) {
  TCairoTarget target;
  for (auto _ : state) {
    for (int i = 0; i < kRoundedRects; ++i) {
      CairoRoundedRect(target.Context, RoundedRectOf(i));
      cairo_fill(target.Context);
    }
    cairo_surface_flush(target.Surface);
  }
}

TD2D_POINT_2F LineStart(int i) {
  return {float((i * 53) % kWidth), float((i * 29) % kHeight)};
}
TD2D_POINT_2F LineEnd(int i) {
  return {float((i * 53 + 200) % kWidth), float((i * 29 + 90) % kHeight)};
}

void DashedLinesOurs(benchmark::State& state) {
  TTarget target;
  D2D1_STROKE_STYLE_PROPERTIES properties;
  properties.dashCap = D2D1_CAP_STYLE::SQUARE;
  properties.dashStyle = D2D1_DASH_STYLE::DASH;
  rtl::TRefPtr<TStrokeStyle> style;
  target.Factory->CreateStrokeStyle(properties, nullptr, 0, style);
  for (auto _ : state) {
    target.Context->BeginDraw();
    for (int i = 0; i < kDashedLines; ++i)
      target.Context->DrawLine(LineStart(i), LineEnd(i), *target.Brush, 2, style.Get());
    benchmark::DoNotOptimize(target.Context->EndDraw());
  }
}

void DashedLinesCairo(benchmark::State& state) {
  TCairoTarget target;
  // Direct2D's dash style is 2 on and 2 off in stroke widths, so 4 and 4 at width 2. Square caps
  // add 1 at both ends of a dash, which makes 6 on and 2 off with Cairo's butt caps. The offset of
  // 1 skips the cap that would lie before the line's start.
  const double runs[] = {6, 2};
  cairo_set_dash(target.Context, runs, 2, 1);
  cairo_set_line_width(target.Context, 2);
  for (auto _ : state) {
    for (int i = 0; i < kDashedLines; ++i) {
      cairo_move_to(target.Context, LineStart(i).x, LineStart(i).y);
      cairo_line_to(target.Context, LineEnd(i).x, LineEnd(i).y);
      cairo_stroke(target.Context);
    }
    cairo_surface_flush(target.Surface);
  }
}

// The layout is made and drawn every time, as a canvas does for each text run.
void TextLayoutOurs(benchmark::State& state) {
  TTarget target;
  rtl::TRefPtr<TDWriteFactory> factory;
  DWriteCreateFactory(DWRITE_FACTORY_TYPE::SHARED, factory);
  rtl::TRefPtr<TTextFormat> format;
  factory->CreateTextFormat(u"Liberation Sans", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE::NORMAL,
                            DWRITE_FONT_STRETCH::NORMAL, kEm, u"en-us", format);
  for (auto _ : state) {
    rtl::TRefPtr<TTextLayout> layout;
    factory->CreateTextLayout(bench::kSixtyCharacters, *format, 600, 40, layout);
    target.Context->BeginDraw();
    target.Context->DrawTextLayout({4, 4}, *layout, *target.Brush);
    benchmark::DoNotOptimize(target.Context->EndDraw());
  }
}

void TextLayoutHarfBuzzAndCairo(benchmark::State& state) {
  // A layout is placed by its top left corner but Cairo's glyphs by their baseline, so the ascent
  // is added to the same top of 4.
  const auto face = gfx::MatchFace(u"Liberation Sans", false, false);
  bench::HarfBuzzAndCairoLine(state, face->CairoFontFace(), "Liberation Sans", kEm, 4,
                              4 + face->Metrics().AscentPixels(kEm), CAIRO_HINT_STYLE_NONE);
}

// A page of boxes and lines, recorded once and drawn every time.
void DrawPage(TDeviceContext& context, TBrush& brush) {
  for (int i = 0; i < 400; ++i) {
    // The margins of 100 and 30 leave room for the 90 wide line drawn 24 below the box's top.
    // CommandListCairo repeats these numbers and has to change with them.
    const float x = float((i * 61) % (kWidth - 100)), y = float((i * 43) % (kHeight - 30));
    context.FillRectangle({x, y, x + 80, y + 20}, brush);
    context.DrawLine({x, y + 24}, {x + 90, y + 24}, brush, 1);
  }
}

void CommandListOurs(benchmark::State& state) {
  TTarget target;
  rtl::TRefPtr<TCommandList> list;
  target.Context->CreateCommandList(list);
  target.Context->SetTarget(list.Get());
  target.Context->BeginDraw();
  DrawPage(*target.Context, *target.Brush);
  target.Context->EndDraw();
  // As in Direct2D, a command list is closed once its recording has ended and before it is drawn.
  list->Close();
  // Back to the bitmap, or the timed drawing would still be aimed at the list.
  target.Context->SetTarget(target.Bitmap.Get());
  for (auto _ : state) {
    target.Context->BeginDraw();
    target.Context->DrawImage(*list);
    benchmark::DoNotOptimize(target.Context->EndDraw());
  }
}

void CommandListCairo(benchmark::State& state) {
  TCairoTarget target;
  // Null extents make the recording unbounded. It carries its own colour and line width, set on
  // the recorder, as the target's source is replaced when it is replayed.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* recorder = cairo_create(recording);
  cairo_set_source_rgb(recorder, 0.2, 0.4, 0.6);
  cairo_set_line_width(recorder, 1);
  for (int i = 0; i < 400; ++i) {
    const double x = (i * 61) % (kWidth - 100), y = (i * 43) % (kHeight - 30);
    cairo_rectangle(recorder, x, y, 80, 20);
    cairo_fill(recorder);
    cairo_move_to(recorder, x, y + 24);
    cairo_line_to(recorder, x + 90, y + 24);
    cairo_stroke(recorder);
  }
  // The surface holds its own reference and outlives the recorder until it is destroyed after the
  // loop.
  cairo_destroy(recorder);
  for (auto _ : state) {
    cairo_set_source_surface(target.Context, recording, 0, 0);
    cairo_paint(target.Context);
    cairo_surface_flush(target.Surface);
  }
  cairo_surface_destroy(recording);
}

}  // namespace

BENCHMARK(RoundedRectsOurs)->Name("FillGeometry/ours/1000-rounded-rects")->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundedRectsCairo)->Name("FillGeometry/cairo/1000-rounded-rects")->Unit(benchmark::kMicrosecond);
BENCHMARK(DashedLinesOurs)->Name("DashedLines/ours/2000-square-caps")->Unit(benchmark::kMicrosecond);
BENCHMARK(DashedLinesCairo)->Name("DashedLines/cairo/2000-square-caps")->Unit(benchmark::kMicrosecond);
BENCHMARK(TextLayoutOurs)->Name("TextLayout/ours/line60");
BENCHMARK(TextLayoutHarfBuzzAndCairo)->Name("TextLayout/hb+cairo/line60");
BENCHMARK(CommandListOurs)->Name("CommandList/ours/page")->Unit(benchmark::kMicrosecond);
BENCHMARK(CommandListCairo)->Name("CommandList/cairo-recording/page")->Unit(benchmark::kMicrosecond);
