// The viewer panel scrolled by the wheel on a headless form: one notch down and one up per
// iteration, each pumped until painted, on the generated news page in a 1000 x 800 panel; (a) the
// plain page, where the panel moves the window's pixels and paints the 120-pixel strip, (b) with a
// "position: fixed" header, which makes it repaint the whole view. The peer is litehtml drawing the
// whole viewport at the new offset through the Cairo container, as a viewer without retained pixels
// must.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_panel_hosts.h"
#include "generated_page.h"
#include "vexo/rtl/unicode.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"

namespace {

const char kFixedHeader[] =
    "<div "
    "style=\"position:fixed;top:0;left:0;right:0;height:40px;background:#203040;color:#fff\">Header</div>";

// The news page, with the header as the body's first child.
std::string PageBytes(bool FixedHeader) {
  std::string page = GeneratedNewsPageBytes();
  if (FixedHeader) page.insert(page.find("<body>") + 6, kFixedHeader);
  return page;
}

void ScrollOurs(benchmark::State& State, bool FixedHeader) {
  TPanelHost host;
  host.Panel->HTML().SetText(vexo::rtl::UTF8Decode(PageBytes(FixedHeader)));
  host.PumpUntilPainted(0);
  const vexo::rtl::TPoint over = host.Panel->ClientToScreen({kWidth / 2, kHeight / 2});
  vexo::win::headless::MoveMouse(over.X, over.Y);
  vexo::vcl::ProcessMessages();
  for (auto _ : State) {
    for (int notch : {-1, 1}) {
      const int before = host.Paints;
      vexo::win::headless::Wheel(notch);
      host.PumpUntilPainted(before);
    }
  }
  if (host.Panel->OffsetY != 0) State.SkipWithError("the wheel did not come back");
}

void ScrollLitehtml(benchmark::State& State, bool FixedHeader) {
  TLitehtmlHost host;
  const std::string page = PageBytes(FixedHeader);
  auto doc = litehtml::document::createFromString(page.c_str(), host.Container.get(), &host.Context);
  doc->render(kWidth);
  for (auto _ : State) {
    for (int offset : {vexo::win::WHEEL_DELTA, 0})
      host.Draw(*doc, offset);
  }
}

BENCHMARK_CAPTURE(ScrollOurs, plain, false)->Name("PanelScroll/ours/plain")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScrollLitehtml, plain, false)
    ->Name("PanelScroll/litehtml/plain")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScrollOurs, fixed, true)->Name("PanelScroll/ours/fixed")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScrollLitehtml, fixed, true)
    ->Name("PanelScroll/litehtml/fixed")
    ->Unit(benchmark::kMillisecond);

}  // namespace
