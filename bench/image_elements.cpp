// A page of 1,000 images (10 distinct PNGs served from memory) against litehtml, whose container
// answers get_image_size from the same decoded sizes: (1) the first layout, parse and layout with
// the images decoded, and (2) layout again at widths 800 and 801 in turn.
#include <benchmark/benchmark.h>
#include <litehtml.h>

#include <map>
#include <string>

#include "layout_document.h"
#include "litehtml_container.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/view/document/document.h"

namespace {

constexpr int kImages = 1000;
// Each distinct image is used 100 times on the page.
constexpr int kDistinct = 10;

// Both the image tables and the page take their names from here, which keeps the lookups matching.
// Indexes wrap at kDistinct: 12 gives "img2.png".
std::string ImageName(int i) {
  return "img" + std::to_string(i % kDistinct) + ".png";
}

// Image i is (20 + 7i) x (10 + 3i) pixels.
struct TImageSet {
  TImageSet() {
    for (int i = 0; i < kDistinct; ++i) {
      const uint32_t w = 20 + 7 * i, h = 10 + 3 * i;
      // Four bytes per pixel, all set to 200. For i = 3 the image is 41 x 19, so the buffer holds
      // 3116 bytes. Widening w to size_t first makes the whole product size_t arithmetic.
      vexo::gfx::TBgraImage image{w, h, std::vector<uint8_t>(size_t{w} * h * 4, 200)};
      Bytes[ImageName(i)] = vexo::gfx::EncodePng(image);
      litehtml::size& size = Sizes[ImageName(i)];
      size.width = static_cast<int>(w);
      size.height = static_cast<int>(h);
    }
  }
  std::map<std::string, vexo::rtl::TBytes> Bytes;
  std::map<std::string, litehtml::size> Sizes;
};

const TImageSet& Images() {
  // Both engines read this one set, so the bytes served to one and the sizes told to the other
  // come from the same w and h.
  static const TImageSet images;
  return images;
}

std::string ImagePage() {
  // The space after each tag lets lines wrap between images.
  std::string page = "<!DOCTYPE html><html><body>";
  for (int i = 0; i < kImages; ++i)
    page += "<img src=\"" + ImageName(i) + "\"> ";
  return page + "</body></html>";
}

const std::string& Page() {
  static const std::string page = ImagePage();
  return page;
}

std::unique_ptr<vexo::THtDocument> ParsedOurs() {
  auto doc = std::make_unique<vexo::THtDocument>();
  // Set before Parse, so that the handler is in place for any image asked for from then on. The
  // URL is turned into UTF-8 to match the map's keys; an unknown name yields empty bytes.
  doc->OnGetImage = [](vexo::THtDocument*, const vexo::String& Url, vexo::TElement*) {
    const auto found = Images().Bytes.find(vexo::rtl::UTF8Encode(Url));
    return found == Images().Bytes.end() ? vexo::rtl::TBytes() : found->second;
  };
  doc->Parse(vexo::rtl::UTF8Decode(Page()), vexo::heUTF8, 0);
  return doc;
}

// Sizes from the decoded images; text has fixed metrics (the page holds only spaces).
class TImageContainer : public BenchLitehtmlContainer {
 public:
  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int Size, int, litehtml::font_style, unsigned int,
                                 litehtml::font_metrics* Metrics) override {
    // Integer arithmetic: Size 16 gives ascent 12, descent 3, height 16 and x-height 8. The handle
    // returned is the same for every font, which works because text_width ignores it.
    if (Metrics) {
      Metrics->ascent = Size * 4 / 5;
      Metrics->descent = Size / 5;
      Metrics->height = Size;
      Metrics->x_height = Size / 2;
    }
    return 1;
  }
  int text_width(const litehtml::tchar_t* Text, litehtml::uint_ptr) override {
    // Every byte is 4 wide whatever the font, so the space between two images takes 4.
    return static_cast<int>(std::char_traits<char>::length(Text)) * 4;
  }
  void get_image_size(const litehtml::tchar_t* Src, const litehtml::tchar_t*, litehtml::size& Size) override {
    const auto found = Images().Sizes.find(Src);
    // For an unknown name Size keeps the value the caller passed in.
    if (found != Images().Sizes.end()) Size = found->second;
  }
};

void FirstLayoutOurs(benchmark::State& State) {
  for (auto _ : State) {
    // The document is also destroyed within the iteration, so its release is part of the time, as
    // it is on the litehtml side.
    auto doc = ParsedOurs();
    vexo::tests::LayOut(*doc, 800);
    benchmark::DoNotOptimize(doc->OuterRect);
  }
}

void FirstLayoutLitehtml(benchmark::State& State) {
  TImageContainer container;
  litehtml::context context;
  // litehtml gets our own default sheet, so both sides start from the same rules. It is loaded
  // once, outside the timed loop.
  context.load_master_stylesheet(vexo::rtl::UTF8Encode(vexo::HtDefaultCSS()).c_str());
  for (auto _ : State) {
    auto doc = litehtml::document::createFromString(Page().c_str(), &container, &context);
    benchmark::DoNotOptimize(doc->render(800));
  }
}

void RelayoutOurs(benchmark::State& State) {
  auto doc = ParsedOurs();
  vexo::tests::LayOut(*doc, 800);
  // The untimed layout above used 800, so the first timed one takes 801 and no pass repeats the
  // width of the one before it.
  int width = 801;
  for (auto _ : State) {
    vexo::tests::LayOut(*doc, static_cast<float>(width));
    width = width == 800 ? 801 : 800;
  }
  // Both lay the images out in lines of the same height.
  State.counters["height"] = doc->OuterRect.Bottom - doc->OuterRect.Top;
}

void RelayoutLitehtml(benchmark::State& State) {
  TImageContainer container;
  litehtml::context context;
  context.load_master_stylesheet(vexo::rtl::UTF8Encode(vexo::HtDefaultCSS()).c_str());
  // Declared after the container and the context it points to, so it is destroyed before them.
  auto doc = litehtml::document::createFromString(Page().c_str(), &container, &context);
  doc->render(800);
  int width = 801;
  for (auto _ : State) {
    benchmark::DoNotOptimize(doc->render(width));
    width = width == 800 ? 801 : 800;
  }
  // Reported next to our height, so that a difference in line breaking between the two engines
  // shows up.
  State.counters["height"] = doc->height();
}

BENCHMARK(FirstLayoutOurs)->Name("FirstLayout/ours/images-1000")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstLayoutLitehtml)->Name("FirstLayout/litehtml/images-1000")->Unit(benchmark::kMillisecond);
BENCHMARK(RelayoutOurs)->Name("Relayout/ours/images-1000")->Unit(benchmark::kMillisecond);
BENCHMARK(RelayoutLitehtml)->Name("Relayout/litehtml/images-1000")->Unit(benchmark::kMillisecond);

}  // namespace
