// The colour combo's palette on a headless form: (a) its drop-down document built (parsed, laid
// out twice) and both list items painted at 96 DPI; (b) 100 pointer moves over the swatches sent to
// the open list, each hover repainting the list. The peer is litehtml through the Pango and Cairo
// container on the same style sheet and HTML at the list's width: (a) createFromString, render and
// draw; (b) on_mouse_over and a redraw of each changed area.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "litehtml_cairo_container.h"
#include "vexo/controls/combo/color_combo.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"
#include "vexo/win/messages.h"

namespace {

constexpr int kListWidth = 190;
constexpr int kListHeight = 260;
constexpr int kMoves = 100;

// Across the seven rows of swatches, left to right, a row every ten moves.
int MoveX(int I) {
  return 3 + (I % 10) * 18;
}
int MoveY(int I) {
  return 50 + (I / 10 % 7) * 16;
}

class TBenchCombo : public vexo::THtColorCombo {
 public:
  using vexo::THtColorCombo::CreateDoc;
  using vexo::THtColorCombo::DrawItem;
  using vexo::THtColorCombo::MeasureItem;
  using vexo::THtColorCombo::THtColorCombo;
};

struct TComboHost {
  TComboHost() {
    vexo::InitializeView();
    Form.SetBounds(0, 0, 300, 400);
    Form.Show();
    Combo = new TBenchCombo(&Form);
    Combo->SetBounds(10, 10, Combo->Width(), Combo->Height());
    Combo->SetParent(&Form);
    Combo->SetDroppedDown(true);
    vexo::vcl::ProcessMessages();
  }
  vexo::vcl::TForm Form{nullptr};
  TBenchCombo* Combo = nullptr;
};

void BuildOurs(benchmark::State& State) {
  TComboHost host;
  TBenchCombo& combo = *host.Combo;
  vexo::gfx::TBitmap32 target(kListWidth, kListHeight);
  combo.Canvas().BindBitmap(target);
  for (auto _ : State) {
    combo.CreateDoc();
    int32_t top = 0;
    for (int32_t item = 0; item < combo.Items().Count(); ++item) {
      int32_t height = 0;
      combo.MeasureItem(item, height);
      combo.DrawItem(item, {0, top, kListWidth, top + height}, {});
      top += height;
    }
    benchmark::DoNotOptimize(target.Pixel(20, 20));
  }
}

void HoverOurs(benchmark::State& State) {
  TComboHost host;
  const vexo::win::HWND list = host.Combo->ListHandle();
  int64_t n = 0;
  for (auto _ : State)
    for (int i = 0; i < kMoves; ++i, ++n) {
      // Alternate columns keep every move on a new point.
      const int x = MoveX(i) + static_cast<int>(n / kMoves % 2);
      vexo::win::SendMessage(list, vexo::win::WM_MOUSEMOVE, 0,
                             static_cast<intptr_t>(vexo::win::MakeLong(x, MoveY(i))));
    }
  State.SetItemsProcessed(State.iterations() * kMoves);
}

std::string PaletteHtml() {
  TComboHost host;
  return vexo::rtl::UTF8Encode(host.Combo->HTML().Text());
}

struct TLitehtmlSide {
  TLitehtmlSide()
      : Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kListWidth, kListHeight)),
        Cr(cairo_create(Surface)),
        Container(std::make_unique<BenchLitehtmlCairoContainer>(Cr, kListWidth, kListHeight)) {
    LoadOurDefaultSheet(Context);
  }
  ~TLitehtmlSide() {
    Container.reset();
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }
  void Draw(litehtml::document& Doc, const litehtml::position& Clip) {
    cairo_save(Cr);
    cairo_rectangle(Cr, Clip.x, Clip.y, Clip.width, Clip.height);
    cairo_clip(Cr);
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    Doc.draw(reinterpret_cast<litehtml::uint_ptr>(Cr), 0, 0, &Clip);
    cairo_restore(Cr);
    cairo_surface_flush(Surface);
  }

  cairo_surface_t* Surface;
  cairo_t* Cr;
  std::unique_ptr<BenchLitehtmlCairoContainer> Container;
  litehtml::context Context;
};

void BuildLitehtml(benchmark::State& State) {
  const std::string html = PaletteHtml();
  TLitehtmlSide side;
  const litehtml::position all(0, 0, kListWidth, kListHeight);
  for (auto _ : State) {
    auto doc = litehtml::document::createFromString(html.c_str(), side.Container.get(), &side.Context);
    doc->render(kListWidth);
    side.Draw(*doc, all);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(side.Surface)[0]);
  }
}

void HoverLitehtml(benchmark::State& State) {
  const std::string html = PaletteHtml();
  TLitehtmlSide side;
  auto doc = litehtml::document::createFromString(html.c_str(), side.Container.get(), &side.Context);
  doc->render(kListWidth);
  side.Draw(*doc, {0, 0, kListWidth, kListHeight});
  litehtml::position::vector redraw;
  int64_t n = 0;
  for (auto _ : State)
    for (int i = 0; i < kMoves; ++i, ++n) {
      const int x = MoveX(i) + static_cast<int>(n / kMoves % 2);
      redraw.clear();
      if (doc->on_mouse_over(x, MoveY(i), x, MoveY(i), redraw))
        for (const litehtml::position& area : redraw)
          side.Draw(*doc, area);
    }
  State.SetItemsProcessed(State.iterations() * kMoves);
}

BENCHMARK(BuildOurs)->Name("HtmlCombo/ours/palette-build")->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildLitehtml)->Name("HtmlCombo/litehtml/palette-build")->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverOurs)->Name("HtmlCombo/ours/palette-hover")->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverLitehtml)->Name("HtmlCombo/litehtml/palette-hover")->Unit(benchmark::kMicrosecond);

}  // namespace
