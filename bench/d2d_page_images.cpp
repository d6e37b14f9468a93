// A printed page drawn on a Direct2D device context (a headless window's swap chain, 1280 x 1800)
// through its page image, whose command list is recorded once, against replaying the page's
// display list on the same canvas, the path of every other image of a page. The page holds 2,000
// records: text runs, filled and outlined boxes, and one image. bench/ratios.py prints
// page-image/replay.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_headless_window.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view.h"

namespace {

using namespace vexo;

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 1800;
constexpr int kRecords = 2000;
constexpr float kMMPerPixel = 25.4f / 96;

rtl::TRefPtr<THtImage> Picture() {
  gfx::TBitmap32 pixels(64, 64);
  gfx::Fill(pixels, {0, 0, 64, 64}, 0xFF3070D0);
  gfx::Fill(pixels, {16, 16, 48, 48}, 0xFFF0C020);
  return THtCanvasDX::StaticClass().ImageClass()->Create(gfx::EncodePng(gfx::ImageOfBitmap(pixels)));
}

// One page of the Direct2D print canvas filled with the records, in rows of four.
std::unique_ptr<THtMetaCanvas> PrintedPage() {
  const THtCanvasClass& print = *THtCanvasDX::StaticClass().PrintCanvasClass();
  std::unique_ptr<THtMetaCanvas> canvas(static_cast<THtMetaCanvas*>(print.CreateFromCanvas(nullptr)));
  canvas->BeginPaging(kWidth * kMMPerPixel, kHeight * kMMPerPixel, 96);
  THtFont* font = print.GetFont(u"Arial", 12, {}, 1);
  const std::unique_ptr<THtBrush> fill(print.BrushClass()->Create(0xFFE04030));
  const std::unique_ptr<THtPen> pen(print.PenClass()->Create(0xFF30A050, 1));
  const float column = kWidth / 4.0f, row = (kHeight - 80) / float(kRecords / 4);
  canvas->DrawImage(*Picture(), {kWidth - 74.0f, 10, kWidth - 10.0f, 74}, 1);
  for (int i = 1; i < kRecords; ++i) {
    const float x = float(i % 4) * column + 4, y = 80 + float(i / 4) * row;
    switch (i % 3) {
      case 0:
        canvas->DrawString(u"Record " + rtl::IntToStr(i) + u" of the page", {x, y, x + column - 8, y + row},
                           *font, 1, -1, false, false);
        break;
      case 1:
        canvas->FillRectangle(*fill, x, y, column / 2, row - 1);
        break;
      default:
        canvas->DrawRectangle(*pen, x, y, column - 8, row - 1);
    }
  }
  canvas->EndPaging();
  return canvas;
}

// Each iteration a scene on the window's swap chain with the page's image drawn over it whole.
void DrawPage(benchmark::State& state, bool CommandList) {
  const THeadlessWindow window(kWidth, kHeight);
  const std::unique_ptr<THtCanvasDX> canvas(
      static_cast<THtCanvasDX*>(THtCanvasDX::StaticClass().CreateFromCanvas(window.Buffer())));
  const std::unique_ptr<THtMetaCanvas> pages = PrintedPage();
  auto& page = static_cast<THtPageDX&>(pages->GetPage(0));
  const rtl::TRefPtr<THtImage> image = CommandList ? page.AsImage(0, 96) : page.THtPageMeta::AsImage(0, 96);
  for (auto _ : state) {
    canvas->BeginScene({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0, 1);
    if (!canvas->IsDeviceContext) state.SkipWithError("no device context");
    canvas->DrawImage(*image, {0, 0, float(kWidth), float(kHeight)}, 1);
    canvas->EndScene();
  }
}

void PageImage(benchmark::State& state) {
  DrawPage(state, true);
}
void Replay(benchmark::State& state) {
  DrawPage(state, false);
}

}  // namespace

BENCHMARK(PageImage)->Name("D2DPageImage/ours/draw")->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(Replay)->Name("D2DPageImage/replay/draw")->Iterations(100)->Unit(benchmark::kMillisecond);
