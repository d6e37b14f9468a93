// A page of 300 inline SVG icons (a root with a viewBox, nested groups with transforms, a use of
// the icon's own definitions, one clip path each) parsed, styled, laid out and drawn into a
// 1280 x 4000 bitmap, against librsvg rendering the same 300 icons as standalone documents onto
// one Cairo image surface. The culling case draws the laid-out page once whole and once scrolled
// so that a tenth of the icons is in view.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace {

using namespace vexo;

constexpr int32_t kTargetWidth = 1280;
constexpr int32_t kTargetHeight = 4000;
constexpr int kIcons = 300;
constexpr int kIconSide = 120;
constexpr int kCell = 128;
constexpr int kPerRow = kTargetWidth / kCell;

// One icon's markup; Standalone adds the namespaces a file needs.
std::string Icon(int Index, bool Standalone) {
  const std::string n = std::to_string(Index);
  const std::string side = std::to_string(kIconSide);
  std::string svg = "<svg ";
  if (Standalone)
    svg += "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";
  else
    svg += "style=\"margin:4px;vertical-align:top\" ";
  svg += "width=\"" + side + "\" height=\"" + side + "\" viewBox=\"0 0 24 24\">";
  svg += "<defs><g id=\"d" + n + "\"><path d=\"M4 4h6v6H4z\" fill=\"#3060c0\"/></g>";
  svg += "<clipPath id=\"c" + n + "\"><path d=\"M0 0h24v24H0z\"/></clipPath></defs>";
  svg += "<g transform=\"translate(2,2)\"><g transform=\"scale(0.9)\" clip-path=\"url(#c" + n + ")\">";
  svg += "<path d=\"M12 2l3 7h7l-6 4 2 8-6-5-6 5 2-8-6-4h7z\" fill=\"#e0a020\" stroke=\"#805000\"/>";
  svg += "<use xlink:href=\"#d" + n + "\" x=\"10\" y=\"10\"/></g></g></svg>";
  return svg;
}

String Page() {
  std::string html = "<body style=\"margin:0;line-height:0\"><div style=\"width:1280px\">";
  for (int i = 0; i < kIcons; ++i)
    html += Icon(i, false);
  return rtl::UTF8Decode(html + "</div></body>");
}

void BM_OursPage(benchmark::State& state) {
  const String page = Page();
  gfx::TBitmap32 target(kTargetWidth, kTargetHeight);
  for (auto _ : state) {
    THtDocument doc(&THtCanvasGP::StaticClass());
    doc.DoubleBuffered = false;
    doc.SetInnerHTML(page);
    doc.CalcSize(kTargetWidth, 0);
    doc.Draw(&target, {0, 0, kTargetWidth, kTargetHeight}, {0, 0, kTargetWidth, kTargetHeight}, 0, 0);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}
BENCHMARK(BM_OursPage)->Name("SvgIcons/ours/page")->Unit(benchmark::kMillisecond);

void BM_LibrsvgPage(benchmark::State& state) {
  std::vector<std::string> icons;
  for (int i = 0; i < kIcons; ++i)
    icons.push_back(Icon(i, true));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTargetWidth, kTargetHeight);
  cairo_t* cr = cairo_create(surface);
  for (auto _ : state) {
    for (int i = 0; i < kIcons; ++i) {
      GError* error = nullptr;
      RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(icons[i].data()),
                                                     icons[i].size(), &error);
      if (!handle) {
        state.SkipWithError("librsvg cannot read the icon");
        g_clear_error(&error);
        break;
      }
      const RsvgRectangle viewport{static_cast<double>(i % kPerRow * kCell),
                                   static_cast<double>(i / kPerRow * kCell), kIconSide, kIconSide};
      rsvg_handle_render_document(handle, cr, &viewport, &error);
      g_clear_error(&error);
      g_object_unref(handle);
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_LibrsvgPage)->Name("SvgIcons/librsvg/page")->Unit(benchmark::kMillisecond);

// The laid-out page drawn into a view of ViewHeight pixels scrolled to the page's middle.
void DrawView(benchmark::State& state, int32_t ViewHeight) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  doc.DoubleBuffered = false;
  doc.SetInnerHTML(Page());
  doc.CalcSize(kTargetWidth, 0);
  gfx::TBitmap32 target(kTargetWidth, ViewHeight);
  const float offset = ViewHeight == kTargetHeight ? 0 : -static_cast<float>(kTargetHeight - ViewHeight) / 2;
  for (auto _ : state) {
    doc.Draw(&target, {0, 0, kTargetWidth, ViewHeight}, {0, 0, kTargetWidth, ViewHeight}, 0, offset);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}

void BM_ScrolledView(benchmark::State& state) {
  DrawView(state, kTargetHeight / 10);
}
BENCHMARK(BM_ScrolledView)->Name("SvgCulling/ours/draw")->Unit(benchmark::kMillisecond);

void BM_WholeView(benchmark::State& state) {
  DrawView(state, kTargetHeight);
}
BENCHMARK(BM_WholeView)->Name("SvgCulling/whole page/draw")->Unit(benchmark::kMillisecond);

}  // namespace
