// Text preparation: 1 MB of prose in one text element prepared, measured and made into line blocks
// of its container's flow, with a new font (its width cache cold) and after a zoom change (every
// run measured again: the default back-end does not cache text widths for layout). The peer is Pango
// laying out the same text, same family and size, 800 pixels wide; Pango also breaks the lines, so
// the ratio bounds our preparation from above.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>
#include <random>
#include <string>

#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace vexo {
namespace {

constexpr char kFamily[] = "Liberation Mono";
constexpr float kHeight = 20;
constexpr size_t kProseSize = 1 << 20;
constexpr int kWidth = 800;

// Words of 1 to 12 letters with a comma or a full stop now and then, to kProseSize characters.
const String& Prose() {
  static const String prose = [] {
    std::mt19937 random(11);
    String text;
    text.reserve(kProseSize + 16);
    while (text.size() < kProseSize) {
      const int letters = 1 + static_cast<int>(random() % 12);
      for (int i = 0; i < letters; ++i)
        text += static_cast<Char>(u'a' + random() % 26);
      const unsigned mark = random() % 16;
      if (mark == 0) text += u',';
      if (mark == 1) text += u'.';
      text += u' ';
    }
    text.resize(kProseSize);
    return text;
  }();
  return prose;
}

// A document whose one div holds the prose, styled and boxed once.
struct TProseDocument {
  TProseDocument() {
    InitializeView();
    Doc.SetInnerHTML(u"<body style=\"margin:0;font:20px 'Liberation Mono'\"><div id=p>x</div>");
    Doc.CalcStyle(Doc.Styles.get());
    Doc.Container = &Doc;
    Doc.OuterRect = {0, 0, kWidth, 0};
    Doc.InnerWidth = kWidth;
    Doc.CalcBoxes(nullptr);
    Div = Doc.GetElementbyId(u"p");
    Text = dynamic_cast<TTextElement*>(Div->E_(0));
    Text->SetContent(Prose());
  }
  // Prepared as layout prepares it, into the div's flow.
  void Box() {
    TFlow& flow = Div->CheckSelfFlow();
    flow.Reset();
    Text->CalcBoxes(&flow);
  }

  THtDocument Doc;
  TElement* Div = nullptr;
  TTextElement* Text = nullptr;
};

std::unique_ptr<THtFont> NewFont() {
  std::unique_ptr<THtFont> font(THtFontGP::StaticClass().Create(&THtCanvasGP::StaticClass()));
  font->SetFont(rtl::UTF8Decode(kFamily), kHeight, {}, 1);
  return font;
}

void BM_OursCold(benchmark::State& state) {
  TProseDocument prose;
  prose.Box();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<THtFont> font = NewFont();
    prose.Text->Font = font.get();
    prose.Text->SetContent(Prose());
    state.ResumeTiming();
    prose.Box();
    benchmark::DoNotOptimize(prose.Text->LineBlocks.Count());
    state.PauseTiming();
    prose.Text->CanvasClassChanged();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kProseSize * sizeof(Char)));
}
BENCHMARK(BM_OursCold)->Name("Prepare/ours/cold")->Unit(benchmark::kMillisecond);

void BM_OursZoom(benchmark::State& state) {
  TProseDocument prose;
  prose.Box();
  bool zoomed = false;
  for (auto _ : state) {
    zoomed = !zoomed;
    prose.Doc.ContentZoom = zoomed ? 1.05f : 1;
    prose.Text->TextFlags.Include(tfFontChanged);
    prose.Box();
    benchmark::DoNotOptimize(prose.Text->LineBlocks.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kProseSize * sizeof(Char)));
}
BENCHMARK(BM_OursZoom)->Name("Prepare/ours/zoom")->Unit(benchmark::kMillisecond);

// Pango's layout of the prose at Height pixels, 800 wide; its extents.
struct TPangoProse {
  TPangoProse() : Utf8(rtl::UTF8Encode(Prose())) {
    FontMap = pango_cairo_font_map_new();
    Context = pango_font_map_create_context(FontMap);
    pango_cairo_context_set_resolution(Context, 96.0);
    Description = pango_font_description_from_string(kFamily);
  }
  ~TPangoProse() {
    pango_font_description_free(Description);
    g_object_unref(Context);
    g_object_unref(FontMap);
  }
  int Layout(float Height) {
    PangoLayout* layout = pango_layout_new(Context);
    pango_font_description_set_absolute_size(Description, Height * PANGO_SCALE);
    pango_layout_set_font_description(layout, Description);
    pango_layout_set_width(layout, kWidth * PANGO_SCALE);
    pango_layout_set_text(layout, Utf8.data(), static_cast<int>(Utf8.size()));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    return logical.height;
  }

  std::string Utf8;
  PangoFontMap* FontMap;
  PangoContext* Context;
  PangoFontDescription* Description;
};

void BM_PangoCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto pango = std::make_unique<TPangoProse>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(pango->Layout(kHeight));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kProseSize * sizeof(Char)));
}
BENCHMARK(BM_PangoCold)->Name("Prepare/pango/cold")->Unit(benchmark::kMillisecond);

void BM_PangoZoom(benchmark::State& state) {
  TPangoProse pango;
  pango.Layout(kHeight);
  bool zoomed = false;
  for (auto _ : state) {
    zoomed = !zoomed;
    benchmark::DoNotOptimize(pango.Layout(zoomed ? kHeight * 1.05f : kHeight));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kProseSize * sizeof(Char)));
}
BENCHMARK(BM_PangoZoom)->Name("Prepare/pango/zoom")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo
