// The viewer panel on a headless form: (a) the generated news page assigned to a 1000 x 800 panel and
// the messages pumped until it is painted; (b) the panel resized to 900 pixels and back, each size
// laid out and painted. The peer is litehtml's createFromString, render and draw of the viewport
// through the Pango and Cairo container: the panel should add little over the document's drivers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "generated_page.h"
#include "litehtml_cairo_container.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kNarrow = 900;
constexpr int kHeight = 800;

// A form with a panel of the benchmark's size, counting the panel's paints.
struct TPanelHost {
  TPanelHost() {
    vexo::InitializeView();
    Form.SetBounds(0, 0, kWidth + 40, kHeight + 40);
    Form.Show();
    Panel = new vexo::THtPanel(&Form);
    Panel->SetBevelOuter(vexo::vcl::bvNone);
    Panel->SetVScrollBar(vexo::hsbAuto);
    Panel->SetBounds(0, 0, kWidth, kHeight);
    Panel->SetParent(&Form);
    Panel->AfterPaint = [this](vexo::rtl::TObject*) { ++Paints; };
    vexo::vcl::ProcessMessages();
  }
  // Pumps until the panel painted since Before.
  void PumpUntilPainted(int Before) {
    while (Paints == Before)
      vexo::vcl::ProcessMessages();
  }

  vexo::vcl::TForm Form{nullptr};
  vexo::THtPanel* Panel = nullptr;
  int Paints = 0;
};

void AssignOurs(benchmark::State& State) {
  TPanelHost host;
  const vexo::String& page = GeneratedNewsPageText();
  for (auto _ : State) {
    const int before = host.Paints;
    host.Panel->HTML().SetText(page);
    host.PumpUntilPainted(before);
  }
}

void ResizeOurs(benchmark::State& State) {
  TPanelHost host;
  host.Panel->HTML().SetText(GeneratedNewsPageText());
  host.PumpUntilPainted(0);
  for (auto _ : State) {
    for (int width : {kNarrow, kWidth}) {
      const int before = host.Paints;
      host.Panel->SetBounds(0, 0, width, kHeight);
      host.PumpUntilPainted(before);
    }
  }
}

// litehtml over a Cairo surface of the panel's size.
struct TLitehtmlHost {
  TLitehtmlHost()
      : Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
        Cr(cairo_create(Surface)),
        Container(std::make_unique<BenchLitehtmlCairoContainer>(Cr, kWidth, kHeight)) {
    LoadOurDefaultSheet(Context);
  }
  ~TLitehtmlHost() {
    Container.reset();
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }
  void Draw(litehtml::document& Doc) {
    const litehtml::position clip(0, 0, kWidth, kHeight);
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    Doc.draw(reinterpret_cast<litehtml::uint_ptr>(Cr), 0, 0, &clip);
    cairo_surface_flush(Surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(Surface)[0]);
  }

  cairo_surface_t* Surface;
  cairo_t* Cr;
  std::unique_ptr<BenchLitehtmlCairoContainer> Container;
  litehtml::context Context;
};

void AssignLitehtml(benchmark::State& State) {
  TLitehtmlHost host;
  const std::string& page = GeneratedNewsPageBytes();
  for (auto _ : State) {
    auto doc = litehtml::document::createFromString(page.c_str(), host.Container.get(), &host.Context);
    doc->render(kWidth);
    host.Draw(*doc);
  }
}

void ResizeLitehtml(benchmark::State& State) {
  TLitehtmlHost host;
  auto doc = litehtml::document::createFromString(GeneratedNewsPageBytes().c_str(), host.Container.get(),
                                                  &host.Context);
  doc->render(kWidth);
  for (auto _ : State) {
    for (int width : {kNarrow, kWidth}) {
      doc->render(width);
      host.Draw(*doc);
    }
  }
}

BENCHMARK(AssignOurs)->Name("Panel/ours/assign")->Unit(benchmark::kMillisecond);
BENCHMARK(AssignLitehtml)->Name("Panel/litehtml/assign")->Unit(benchmark::kMillisecond);
BENCHMARK(ResizeOurs)->Name("Panel/ours/resize")->Unit(benchmark::kMillisecond);
BENCHMARK(ResizeLitehtml)->Name("Panel/litehtml/resize")->Unit(benchmark::kMillisecond);

}  // namespace
