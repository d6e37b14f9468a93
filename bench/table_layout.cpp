// Table layout against litehtml. Ours: a parsed document whose table lays out again each iteration
// at widths 1000 and 1024 in turn; litehtml: a document made once by createFromString and rendered
// at the same widths, measuring text through HarfBuzz on the same font file ("Liberation Sans" 16
// px) with word widths cached as a host would. Cases: tall (2,000 rows of 8 cells of words), wide
// (40 rows of 300 columns, alternate rows joined by colspans of 2 to 5), load (parse, style and
// layout of the tall table against createFromString and render), and hostile spans (5,000 rows,
// each starting a cell of rowspan 65534).
#include <benchmark/benchmark.h>
#include <hb.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "bench_fonts.h"
#include "layout_document.h"
#include "litehtml_container.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

namespace {

constexpr const char* kFamily = "Liberation Sans";
constexpr int kFontSize = 16;

const char* const kWords[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};

std::string Page(const std::string& Rows) {
  return "<!DOCTYPE html><html><head><style>body{font:16px 'Liberation Sans'}</style></head><body><table>" +
         Rows + "</table></body></html>";
}

std::string TallTable() {
  std::string rows;
  for (int r = 0; r < 2000; ++r) {
    rows += "<tr>";
    for (int c = 0; c < 8; ++c)
      rows += std::string("<td>") + kWords[(r + c) % 8] + " " + kWords[(r * 3 + c) % 8] + "</td>";
    rows += "</tr>";
  }
  return Page(rows);
}

std::string WideTable() {
  std::string rows;
  for (int r = 0; r < 40; ++r) {
    rows += "<tr>";
    for (int c = 0; c < 300;) {
      const int span = r % 2 == 0 ? 1 : std::min(2 + (c / 7) % 4, 300 - c);
      rows += (span > 1 ? "<td colspan=" + std::to_string(span) + ">" : std::string("<td>")) + kWords[c % 8] +
              "</td>";
      c += span;
    }
    rows += "</tr>";
  }
  return Page(rows);
}

std::string HostileSpans() {
  std::string rows;
  for (int r = 0; r < 5000; ++r)
    rows += "<tr><td rowspan=65534>" + std::string(kWords[r % 8]) + "</td><td>x</td></tr>";
  return Page(rows);
}

std::string PlainRows() {
  std::string rows;
  for (int r = 0; r < 5000; ++r)
    rows += "<tr><td>" + std::string(kWords[r % 8]) + "</td><td>x</td></tr>";
  return Page(rows);
}

// litehtml measuring through HarfBuzz on the font file fontconfig picks, word widths cached.
class HarfBuzzContainer final : public BenchLitehtmlContainer {
  HarfBuzzContainer(const HarfBuzzContainer&) = delete;
  HarfBuzzContainer& operator=(const HarfBuzzContainer&) = delete;

 public:
  HarfBuzzContainer()
      : fBlob(hb_blob_create_from_file(vexo::bench::FontFileOf(kFamily).c_str())),
        fFace(hb_face_create(fBlob, 0)),
        fFont(hb_font_create(fFace)),
        fBuffer(hb_buffer_create()) {
    hb_font_set_scale(fFont, kFontSize * 64, kFontSize * 64);
  }
  ~HarfBuzzContainer() {
    hb_buffer_destroy(fBuffer);
    hb_font_destroy(fFont);
    hb_face_destroy(fFace);
    hb_blob_destroy(fBlob);
  }

  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int Size, int, litehtml::font_style, unsigned int,
                                 litehtml::font_metrics* Metrics) override {
    hb_font_extents_t extents{};
    hb_font_get_h_extents(fFont, &extents);
    if (Metrics) {
      Metrics->ascent = extents.ascender / 64;
      Metrics->descent = -extents.descender / 64;
      Metrics->height = Metrics->ascent + Metrics->descent;
      Metrics->x_height = Size / 2;
    }
    return 1;
  }
  int text_width(const litehtml::tchar_t* Text, litehtml::uint_ptr) override {
    auto [it, added] = fWidths.try_emplace(Text, 0);
    if (added)
      it->second =
          static_cast<int>(vexo::bench::HarfBuzzAdvance(fFont, fBuffer, vexo::rtl::UTF8Decode(Text)) / 64);
    return it->second;
  }
  const litehtml::tchar_t* get_default_font_name() const override { return kFamily; }

 private:
  hb_blob_t* fBlob;
  hb_face_t* fFace;
  hb_font_t* fFont;
  hb_buffer_t* fBuffer;
  std::unordered_map<std::string, int> fWidths;
};

std::unique_ptr<vexo::THtDocument> Parsed(const std::string& Page) {
  auto doc = std::make_unique<vexo::THtDocument>();
  doc->Parse(vexo::rtl::UTF8Decode(Page), vexo::heUTF8, 0);
  return doc;
}

void LayoutOurs(benchmark::State& State, const std::string& Page) {
  auto doc = Parsed(Page);
  int width = 1000;
  for (auto _ : State) {
    vexo::tests::LayOut(*doc, static_cast<float>(width));
    width = width == 1000 ? 1024 : 1000;
  }
}

void LayoutLitehtml(benchmark::State& State, const std::string& Page) {
  HarfBuzzContainer container;
  litehtml::context context;
  auto doc = litehtml::document::createFromString(Page.c_str(), &container, &context);
  int width = 1000;
  for (auto _ : State) {
    benchmark::DoNotOptimize(doc->render(width));
    width = width == 1000 ? 1024 : 1000;
  }
}

void LoadOurs(benchmark::State& State, const std::string& Page) {
  for (auto _ : State) {
    auto doc = Parsed(Page);
    vexo::tests::LayOut(*doc, 1000);
    benchmark::DoNotOptimize(doc->OuterRect);
  }
}

void LoadLitehtml(benchmark::State& State, const std::string& Page) {
  HarfBuzzContainer container;
  litehtml::context context;
  for (auto _ : State) {
    auto doc = litehtml::document::createFromString(Page.c_str(), &container, &context);
    benchmark::DoNotOptimize(doc->render(1000));
  }
}

bool Register() {
  static const std::string tall = TallTable(), wide = WideTable(), hostile = HostileSpans(),
                           plain = PlainRows();
  const auto add = [](const std::string& Name, auto Run, const std::string& Page) {
    benchmark::RegisterBenchmark(Name.c_str(), Run, Page)->Unit(benchmark::kMillisecond);
  };
  add("TableLayout/ours/tall", LayoutOurs, tall);
  add("TableLayout/litehtml/tall", LayoutLitehtml, tall);
  add("TableLayout/ours/wide", LayoutOurs, wide);
  add("TableLayout/litehtml/wide", LayoutLitehtml, wide);
  add("TableLoad/ours/tall", LoadOurs, tall);
  add("TableLoad/litehtml/tall", LoadLitehtml, tall);
  add("TableSpans/ours/hostile", LayoutOurs, hostile);
  add("TableSpans/litehtml/hostile", LayoutLitehtml, hostile);
  // The same rows without spans: the hostile case stays within ten times this.
  add("TableSpans/ours/plain", LayoutOurs, plain);
  return true;
}

const bool Registered = Register();

}  // namespace
