// Painting alone: a 1000 x 800 viewport scrolled to the middle of (a) 10,000 short paragraphs and
// (b) one paragraph of 100,000 words, laid out once, then painted on the GP canvas into a bitmap,
// against litehtml's draw of the same page rendered once, with the same clip, into a Cairo image
// surface through the Pango and Cairo container.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "litehtml_cairo_container.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
// Put at the head of both pages, so both engines are asked for the same font and size.
constexpr const char* kStyle = "<style>body { font: 16px 'Liberation Sans'; }</style>";

std::string ShortParagraphs() {
  std::string page = kStyle;
  for (int i = 0; i < 10000; ++i)
    page += "<p>Paragraph " + std::to_string(i) + " holds a few short words.</p>";
  return page;
}

std::string LongParagraph() {
  static const char* const kWords[] = {"one", "paragraph", "of", "many", "words", "wraps", "across", "lines"};
  std::string page = std::string(kStyle) + "<p>";
  for (int i = 0; i < 100000; ++i) {
    // The words repeat in a cycle of eight: i = 9 takes index 1, "paragraph". The space after each
    // gives the line a place to wrap.
    page += kWords[i % 8];
    page += ' ';
  }
  return page + "</p>";
}

void PaintOurs(benchmark::State& State, const std::string& Page) {
  vexo::InitializeView();
  vexo::THtDocument doc;
  doc.SetInnerHTML(vexo::rtl::UTF8Decode(Page));
  // Layout is done once, before the loop, and is not part of the measured time.
  doc.CalcSize(kWidth, kHeight);
  // Set in the environment to any value, even an empty one, UNBUF turns double buffering off for
  // the run.
  if (std::getenv("UNBUF")) doc.DoubleBuffered = false;
  const auto middle = static_cast<float>(doc.OuterRect.Bottom / 2);
  vexo::gfx::TBitmap32 target(kWidth, kHeight);
  const vexo::rtl::TRect view{0, 0, kWidth, kHeight};
  for (auto _ : State) {
    // Every round starts from white, so text is blended over the same background each time and the
    // ink count below reflects one painting.
    vexo::gfx::Fill(target, {0, 0, kWidth, kHeight}, 0xFFFFFFFF);
    // Paint again rather than replay a cached drawing.
    doc.fCacheReady = false;
    // The negative offset moves the page up until its middle is at the top of the view: a page
    // 20000 high is drawn at -10000. OFS replaces the offset and is used as given, so scrolling
    // down takes a negative number; text that is no number counts as 0.
    doc.Draw(&target, view, view, 0, std::getenv("OFS") ? std::atof(std::getenv("OFS")) : -middle);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
  // Counts the pixels left non-white by the last round, ignoring alpha. A count of 0 means that
  // the view showed nothing, and litehtml's counter can be set beside it.
  int ink = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ink += (target.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
  State.counters["ink"] = ink;
}

// The pixels of the surface that are not white.
int InkOf(cairo_surface_t* Surface) {
  const unsigned char* data = cairo_image_surface_get_data(Surface);
  const int stride = cairo_image_surface_get_stride(Surface);
  int ink = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The stride is in bytes, so the row is found on the byte pointer, and x is added only after
      // the cast to 32-bit pixels.
      const auto* p = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
      ink += (*p & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    }
  return ink;
}

void PaintLitehtml(benchmark::State& State, const std::string& Page) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  {
    // The inner block destroys the document, context and container before the Cairo context they
    // draw with is released.
    BenchLitehtmlCairoContainer container(cr, kWidth, kHeight);
    litehtml::context context;
    LoadOurDefaultSheet(context);
    auto doc = litehtml::document::createFromString(Page.c_str(), &container, &context);
    doc->render(kWidth);
    const int middle = doc->height() / 2;
    const litehtml::position clip(0, 0, kWidth, kHeight);
    for (auto _ : State) {
      // Clears to white within the timed part, as the fill in PaintOurs does.
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, -middle, &clip);
      // Finishes pending drawing, so that it falls within the timing and the pixels can be read
      // directly.
      cairo_surface_flush(surface);
      benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
    }
    State.counters["ink"] = InkOf(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

bool PaintPageRegister() {
  // Static, so each text is built once and the two engines get the same one.
  static const std::string paragraphs = ShortParagraphs();
  static const std::string paragraph = LongParagraph();
  benchmark::RegisterBenchmark("PaintPage/ours/paragraphs", PaintOurs, paragraphs)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PaintPage/litehtml/paragraphs", PaintLitehtml, paragraphs)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PaintPage/ours/long_paragraph", PaintOurs, paragraph)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PaintPage/litehtml/long_paragraph", PaintLitehtml, paragraph)
      ->Unit(benchmark::kMillisecond);
  return true;
}

// Initialising this constant runs the registration before main, so the benchmarks are known by the
// time the library looks for them.
const bool PaintPageRegistered = PaintPageRegister();

}  // namespace
