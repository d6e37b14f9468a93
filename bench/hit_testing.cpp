// Hit tests on the generated news page laid out 1000 pixels wide and painted once: the document's
// ElementsFromPoint (every layer's hits) and GetElementAt with tag "*" at 1,000 points on the page's
// diagonal, against litehtml's get_element_by_point from the root at the same points. litehtml lays
// the page out with a container measuring text at a fixed 8 pixels a character, so the two layouts
// differ a little.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "generated_page.h"
#include "litehtml_container.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kPoints = 1000;
constexpr int kStrip = 4000;

// Points from the top left to the bottom right of a page Height high.
std::vector<vexo::rtl::TPoint> Diagonal(int Height) {
  std::vector<vexo::rtl::TPoint> points;
  for (int i = 0; i < kPoints; ++i)
    points.push_back({i * kWidth / kPoints, static_cast<int>(static_cast<int64_t>(i) * Height / kPoints)});
  return points;
}

// The news page laid out and painted once; the document's scroll offset is back at 0.
struct TPaintedPage {
  TPaintedPage() {
    vexo::InitializeView();
    Doc.SetShowImages(false);
    Doc.Parse(GeneratedNewsPageText(), vexo::heUTF16, 0);
    Doc.CalcSize(kWidth, 0);
    Height = std::max(1, vexo::rtl::SaturatedTrunc(std::ceil(Doc.OuterRect.Bottom - Doc.OuterRect.Top)));
    // Painted in strips, so that every element is drawn once.
    vexo::gfx::TBitmap32 target(kWidth, kStrip);
    const vexo::rtl::TRect view{0, 0, kWidth, kStrip};
    for (int top = 0; top < Height; top += kStrip)
      Doc.Draw(&target, view, view, 0, static_cast<float>(-top));
    Doc.FDocOffsetY = 0;
  }
  vexo::THtDocument Doc;
  int Height = 1;
};

TPaintedPage& Painted() {
  static TPaintedPage page;
  return page;
}

void ElementsFromPointOurs(benchmark::State& State) {
  TPaintedPage& page = Painted();
  const std::vector<vexo::rtl::TPoint> points = Diagonal(page.Height);
  for (auto _ : State)
    for (const vexo::rtl::TPoint& p : points)
      benchmark::DoNotOptimize(
          page.Doc.ElementsFromPoint(static_cast<float>(p.X), static_cast<float>(p.Y))->GetCount());
  State.SetItemsProcessed(State.iterations() * kPoints);
}

void GetElementAtOurs(benchmark::State& State) {
  TPaintedPage& page = Painted();
  const std::vector<vexo::rtl::TPoint> points = Diagonal(page.Height);
  for (auto _ : State)
    for (const vexo::rtl::TPoint& p : points)
      benchmark::DoNotOptimize(page.Doc.GetElementAt(p.X, p.Y, u"*", u""));
  State.SetItemsProcessed(State.iterations() * kPoints);
}

// Text 8 pixels a character, 16-pixel lines.
class TFixedAdvanceContainer : public BenchLitehtmlContainer {
 public:
  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int Size, int, litehtml::font_style, unsigned int,
                                 litehtml::font_metrics* Metrics) override {
    if (Metrics) {
      Metrics->height = Size;
      Metrics->ascent = Size * 4 / 5;
      Metrics->descent = Size - Metrics->ascent;
      Metrics->x_height = Size / 2;
    }
    return 1;
  }
  int text_width(const litehtml::tchar_t* Text, litehtml::uint_ptr) override {
    return static_cast<int>(std::strlen(Text)) * 8;
  }
};

void PointLitehtml(benchmark::State& State) {
  TFixedAdvanceContainer container;
  litehtml::context context;
  const litehtml::document::ptr document =
      litehtml::document::createFromString(GeneratedNewsPageBytes().c_str(), &container, &context);
  document->render(kWidth);
  const std::vector<vexo::rtl::TPoint> points = Diagonal(std::max(1, document->height()));
  const litehtml::element::ptr root = document->root();
  for (auto _ : State)
    for (const vexo::rtl::TPoint& p : points)
      benchmark::DoNotOptimize(root->get_element_by_point(p.X, p.Y, p.X, p.Y));
  State.SetItemsProcessed(State.iterations() * kPoints);
}

BENCHMARK(ElementsFromPointOurs)->Name("ElementsFromPoint/ours/news")->Unit(benchmark::kMillisecond);
BENCHMARK(PointLitehtml)->Name("ElementsFromPoint/litehtml/news")->Unit(benchmark::kMillisecond);
BENCHMARK(GetElementAtOurs)->Name("GetElementAt/ours/news")->Unit(benchmark::kMillisecond);
BENCHMARK(PointLitehtml)->Name("GetElementAt/litehtml/news")->Unit(benchmark::kMillisecond);

}  // namespace
