// The tile panel with 200 tiles in 1200 x 800: (a) Render, pumped until painted; (b) one tile
// dragged and dropped after its neighbour in the middle of the tiles, through injected pointer
// input (the slide's animation is not waited for). The peer is litehtml: for (a) createFromString,
// render and draw of the panel's own HTML and style sheet; for (b) a second createFromString and
// render of the reordered HTML, which is what a viewer without a live tree must do. Neither side
// loads the tiles' images.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_panel_hosts.h"
#include "vexo/controls/tiles/metro_panel.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/win/headless.h"

namespace {

using namespace vexo;

constexpr int kTilesWidth = 1200;
constexpr int kTilesHeight = 800;
constexpr int kTiles = 200;

using TTileHost = TPanelHostOf<THtMetroPanel>;

void AddTiles(THtMetroPanel& Panel) {
  for (int i = 0; i < kTiles; ++i) {
    const std::string n = std::to_string(i);
    Panel.Items().AddItem(std::make_unique<THtMetroItem>(
        rtl::UTF8Decode("t" + n), rtl::UTF8Decode("Tile " + n), rtl::UTF8Decode("What tile " + n + " holds"),
        rtl::UTF8Decode(n), i, 0));
  }
  Panel.SetItemWidth(180);
}

void Pump(TTileHost& Host) {
  const int before = Host.Paints;
  Host.Panel->Invalidate();
  Host.PumpUntilPainted(before);
}

// Drags the tile at Index by its corner to three quarters across the next tile, and drops it there,
// the tile scrolled into view first.
void DropAfterNext(THtMetroPanel& Panel, int Index) {
  THtDocument& doc = *Panel.Doc();
  TElement& tile = *doc.GetElementbyId(Panel.Items()[Index]->Id);
  TElement& next = *doc.GetElementbyId(Panel.Items()[Index + 1]->Id);
  Panel.ScrollIntoView(&tile);
  vcl::ProcessMessages();
  const auto onScreen = [&](const TElement& E) {
    const rtl::TPoint at = E.ClienttoDocument({8, 8});
    return Panel.ClientToScreen({at.X - Panel.OffsetX, at.Y - Panel.OffsetY});
  };
  const rtl::TPoint from = onScreen(tile);
  const rtl::TPoint to = onScreen(next);
  const int dx = to.X - from.X + static_cast<int>(next.CalcWidth() * 3 / 4);
  const int dy = to.Y - from.Y;
  win::headless::MoveMouse(from.X, from.Y);
  win::headless::Press(win::headless::TMouseButton::Left);
  vcl::ProcessMessages();
  win::headless::MoveMouse(from.X + dx / 2, from.Y + dy / 2);
  vcl::ProcessMessages();
  win::headless::MoveMouse(from.X + dx, from.Y + dy);
  vcl::ProcessMessages();
  win::headless::Release(win::headless::TMouseButton::Left);
  vcl::ProcessMessages();
}

void TilesRenderOurs(benchmark::State& State) {
  TTileHost host(kTilesWidth, kTilesHeight);
  AddTiles(*host.Panel);
  for (auto _ : State) {
    const int before = host.Paints;
    host.Panel->Render();
    host.PumpUntilPainted(before);
  }
}

void TilesDropOurs(benchmark::State& State) {
  TTileHost host(kTilesWidth, kTilesHeight);
  AddTiles(*host.Panel);
  Pump(host);
  // The drop itself: tiles take their new places at once rather than sliding there.
  host.Panel->Doc()->SetEnableAnimations(false);
  for (auto _ : State)
    DropAfterNext(*host.Panel, kTiles / 2);
}

// The panel's page as one HTML text with its style sheet.
std::string PanelPage() {
  TTileHost host(kTilesWidth, kTilesHeight);
  AddTiles(*host.Panel);
  return "<html><head><style>" + rtl::UTF8Encode(host.Panel->Styles().Text()) + "</style></head>" +
         rtl::UTF8Encode(host.Panel->HTML().Text()) + "</html>";
}

void TilesRenderLitehtml(benchmark::State& State) {
  const std::string page = PanelPage();
  TLitehtmlHost host(kTilesWidth, kTilesHeight);
  for (auto _ : State) {
    auto doc = litehtml::document::createFromString(page.c_str(), host.Container.get(), &host.Context);
    doc->render(kTilesWidth);
    host.Draw(*doc);
  }
}

// The page with the middle tile's anchor moved after the next one's, alternating back and forth.
void TilesDropLitehtml(benchmark::State& State) {
  std::string page = PanelPage();
  TLitehtmlHost host(kTilesWidth, kTilesHeight);
  const std::string marker = "<a id=\"";
  std::vector<size_t> starts;
  for (size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at + 1))
    starts.push_back(at);
  const size_t first = starts[kTiles / 2], second = starts[kTiles / 2 + 1], end = starts[kTiles / 2 + 2];
  const std::string a = page.substr(first, second - first), b = page.substr(second, end - second);
  const std::string swapped = page.substr(0, first) + b + a + page.substr(end);
  bool flip = false;
  for (auto _ : State) {
    flip = !flip;
    auto doc = litehtml::document::createFromString((flip ? swapped : page).c_str(), host.Container.get(),
                                                    &host.Context);
    doc->render(kTilesWidth);
    benchmark::DoNotOptimize(doc->height());
  }
}

BENCHMARK(TilesRenderOurs)->Name("TilePanel/ours/render-200")->Unit(benchmark::kMillisecond);
BENCHMARK(TilesRenderLitehtml)->Name("TilePanel/litehtml/render-200")->Unit(benchmark::kMillisecond);
BENCHMARK(TilesDropOurs)->Name("TilePanel/ours/drop")->Unit(benchmark::kMillisecond);
BENCHMARK(TilesDropLitehtml)->Name("TilePanel/litehtml/drop")->Unit(benchmark::kMillisecond);

}  // namespace
