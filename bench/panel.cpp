// The viewer panel on a headless form: (a) the generated news page assigned to a 1000 x 800 panel and
// the messages pumped until it is painted; (b) the panel resized to 900 pixels and back, each size
// laid out and painted. The peer is litehtml's createFromString, render and draw of the viewport
// through the Pango and Cairo container: the panel should add little over the document's drivers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_panel_hosts.h"
#include "generated_page.h"

namespace {

constexpr int kNarrow = 900;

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
