// Mouse input on a laid-out page: 1,000 moves on a diagonal over each benchmark page (the generated
// news page among them) with an a:hover rule added (hover changes restyle), and 200 presses and
// releases on the same points, without a script adapter; against litehtml's on_mouse_over and
// on_lbutton_down/on_lbutton_up at the same points of the same page rendered at the same width.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_pages.h"
#include "litehtml_font_container.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr int kMoves = 1000;
constexpr int kClicks = 200;

// The page with a hover rule for its links, in its head when it has one.
std::string WithHoverRule(const std::string& Page) {
  const std::string rule = "<style>a:hover { color: #c00; text-decoration: underline }</style>";
  const size_t head = Page.find("<head>");
  std::string text = Page;
  text.insert(head == std::string::npos ? 0 : head + 6, rule);
  return text;
}

// The I-th of N points on the diagonal of the view.
int PointX(int I, int N) {
  return I * kWidth / N;
}
int PointY(int I, int N) {
  return I * kHeight / N;
}

struct TOurPage {
  explicit TOurPage(const std::string& Html) : Target(kWidth, kHeight) {
    vexo::InitializeView();
    Doc.SetShowImages(false);
    Doc.DoubleBuffered = false;
    Doc.Parse(vexo::rtl::UTF8Decode(Html), vexo::heUTF8, 0);
    Doc.CalcSize(kWidth, 0);
    Doc.Draw(&Target, vexo::rtl::TRect{0, 0, kWidth, kHeight});
    // Repaints go to the host, which here paints nothing.
    Doc.OnRepaint = [](vexo::rtl::TObject*) {};
  }
  vexo::gfx::TBitmap32 Target;
  vexo::THtDocument Doc;
};

void MovesOurs(benchmark::State& State, const std::string& Html) {
  TOurPage page(Html);
  for (auto _ : State)
    for (int i = 0; i < kMoves; ++i)
      page.Doc.OnMouseMove(PointX(i, kMoves), PointY(i, kMoves), {});
  State.SetItemsProcessed(State.iterations() * kMoves);
}

void ClicksOurs(benchmark::State& State, const std::string& Html) {
  TOurPage page(Html);
  for (auto _ : State)
    for (int i = 0; i < kClicks; ++i) {
      const int x = PointX(i, kClicks);
      const int y = PointY(i, kClicks);
      page.Doc.OnMouseDown(x, y, true, {vexo::rtl::ssLeft});
      page.Doc.OnMouseDown(x, y, false, {vexo::rtl::ssLeft});
    }
  State.SetItemsProcessed(State.iterations() * kClicks);
}

struct TLitehtmlPage {
  explicit TLitehtmlPage(const std::string& Html) : Container(*CanvasOwner.CanvasClass()) {
    Doc = litehtml::document::createFromString(Html.c_str(), &Container, &Context);
    Doc->render(kWidth);
  }
  vexo::THtDocument CanvasOwner;
  BenchLitehtmlFontContainer Container;
  litehtml::context Context;
  litehtml::document::ptr Doc;
};

void MovesLitehtml(benchmark::State& State, const std::string& Html) {
  TLitehtmlPage page(Html);
  litehtml::position::vector redraw;
  for (auto _ : State)
    for (int i = 0; i < kMoves; ++i) {
      const int x = PointX(i, kMoves);
      const int y = PointY(i, kMoves);
      redraw.clear();
      benchmark::DoNotOptimize(page.Doc->on_mouse_over(x, y, x, y, redraw));
    }
  State.SetItemsProcessed(State.iterations() * kMoves);
}

void ClicksLitehtml(benchmark::State& State, const std::string& Html) {
  TLitehtmlPage page(Html);
  litehtml::position::vector redraw;
  for (auto _ : State)
    for (int i = 0; i < kClicks; ++i) {
      const int x = PointX(i, kClicks);
      const int y = PointY(i, kClicks);
      redraw.clear();
      benchmark::DoNotOptimize(page.Doc->on_lbutton_down(x, y, x, y, redraw));
      redraw.clear();
      benchmark::DoNotOptimize(page.Doc->on_lbutton_up(x, y, x, y, redraw));
    }
  State.SetItemsProcessed(State.iterations() * kClicks);
}

bool DocumentInputRegister() {
  static std::vector<TBenchPage> pages = BenchPages();
  for (TBenchPage& page : pages) {
    page.Bytes = WithHoverRule(page.Bytes);
    const auto add = [&page](const std::string& Side, const char* Case, auto Run) {
      benchmark::RegisterBenchmark(("DocumentInput/" + Side + "/" + Case + " " + page.Name).c_str(), Run,
                                   page.Bytes)
          ->Unit(benchmark::kMillisecond);
    };
    add("ours", "moves", MovesOurs);
    add("litehtml", "moves", MovesLitehtml);
    add("ours", "clicks", ClicksOurs);
    add("litehtml", "clicks", ClicksLitehtml);
  }
  return true;
}

const bool DocumentInputRegistered = DocumentInputRegister();

}  // namespace
