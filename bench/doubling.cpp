// How the time of the tree walks, the cascade, keyframe filing, GIF frame reading, the layout of
// long flows and nested tables, painting, mouse moves, paging and point queries grows when the input
// doubles. Each benchmark runs at sizes that double, from n up; after the runs the program prints the
// ratio of the times of each doubling. Linear work gives about 2, and n log n a little more; anything
// near 4 is quadratic.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_styled_node.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/gif.h"
#include "vexo/gfx/image_decoder.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_ancestor_filter.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/node/counter_scope_cache.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace {

using vexo::String;
using vexo::TBaseElementStyle;
using vexo::TCSSAncestorFilter;
using vexo::TCSSStyleSheet;
using vexo::TCSSWeightList;
using vexo::THtNode;
using vexo::bench::TBenchStyledNode;

// ---------------------------------------------------------------------------------------------
// Trees

TBenchStyledNode* AddElement(TBenchStyledNode& Parent, const String& Tag) {
  auto* child = static_cast<TBenchStyledNode*>(Parent.AddChild(&TBenchStyledNode::StaticClass()));
  child->SetTag(Tag);
  child->CreateStyle();
  return child;
}

// A root (standing for the document, 16 px text) with n children tagged Tag.
std::unique_ptr<TBenchStyledNode> Siblings(int64_t n, const String& Tag) {
  auto root = std::make_unique<TBenchStyledNode>();
  root->SetTag(u"html");
  root->CreateStyle();
  for (int64_t i = 0; i < n; ++i)
    AddElement(*root, Tag);
  return root;
}

// A root with a chain of n elements tagged Tag, each the only child of the one before.
std::unique_ptr<TBenchStyledNode> Chain(int64_t n, const String& Tag) {
  auto root = std::make_unique<TBenchStyledNode>();
  root->SetTag(u"html");
  root->CreateStyle();
  TBenchStyledNode* last = root.get();
  for (int64_t i = 0; i < n; ++i)
    last = AddElement(*last, Tag);
  return root;
}

// The style pass in outline, in document order: each element's style reset, inherited from its
// parent's and given the sheet's declarations, matched with the ancestor filter, counters found
// through the pass's scope cache.
void StylePass(TBenchStyledNode& Root, const TCSSStyleSheet& Sheet) {
  const vexo::TCounterScopeCache counterScopes;
  TBaseElementStyle& root = *Root.BaseStyle();
  root.Reset();
  root.FontSize.SetPixels(16);
  root.IntFontSize = 16;
  TCSSWeightList list(16, nullptr);
  TCSSAncestorFilter ancestors;
  for (THtNode* node = Root.NextNode(); node; node = node->NextNode()) {
    auto& element = static_cast<TBenchStyledNode&>(*node);
    TBaseElementStyle& style = *element.BaseStyle();
    style.Reset();
    style.Inherit(*static_cast<TBenchStyledNode*>(element.Parent())->BaseStyle());
    list.Clear();
    ancestors.MoveTo(element);
    Sheet.GetElementSelectors(element, list, {}, vexo::cmScreen, 1024, 0, &ancestors);
    style.ApplyValue(list);
  }
}

// ---------------------------------------------------------------------------------------------
// Node tree

void BM_SiblingWalk(benchmark::State& state) {
  vexo::THtmlNode root;
  for (int64_t i = 0; i < state.range(0); ++i)
    root.AddChild(&vexo::THtmlNode::StaticClass());
  for (auto _ : state) {
    int64_t steps = 0;
    for (const THtNode* node = root.GetNode(0); node; node = node->NextSibling())
      ++steps;
    benchmark::DoNotOptimize(steps);
  }
}
BENCHMARK(BM_SiblingWalk)->Arg(400000)->Arg(800000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Cascade

void BM_StyleSheet(benchmark::State& state, const char16_t* Css, bool Deep) {
  const auto root = Deep ? Chain(state.range(0), u"div") : Siblings(state.range(0), u"li");
  TCSSStyleSheet sheet;
  sheet.Parse(Css);
  for (auto _ : state)
    StylePass(*root, sheet);
}
BENCHMARK_CAPTURE(BM_StyleSheet, adjacent_siblings, u"li + li { color: red }", false)
    ->Arg(64000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StyleSheet, nth_child, u"li:nth-child(odd) { color: red }", false)
    ->Arg(64000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StyleSheet, failing_descendant, u"p div { color: red }", true)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StyleSheet, em_font_size, u"div { font-size: 1.5em }", true)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StyleSheet, relative_sizes,
                  u"div { font-size: 90%; margin: 1rem 2em; counter-increment: c; line-height: 1.2em }", true)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// Every item counts on the counter the first one started.
BENCHMARK_CAPTURE(BM_StyleSheet, sibling_counters, u"li { counter-increment: c }", false)
    ->Arg(64000)
    ->Arg(128000)
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Keyframes: every frame at 50%, the worst case for a sorted insertion.

void BM_KeyFrames(benchmark::State& state) {
  String css = u"@keyframes k {";
  for (int64_t i = 0; i < state.range(0); ++i)
    css += u"50% { left: 1px }";
  css += u"}";
  for (auto _ : state) {
    TCSSStyleSheet sheet;
    sheet.Parse(css);
    benchmark::DoNotOptimize(sheet.KeyFrames.get());
  }
}
BENCHMARK(BM_KeyFrames)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// GIF: a 4x4 animation of n frames, written with giflib.

int WriteToBytes(GifFileType* Gif, const GifByteType* Data, int Length) {
  auto* out = static_cast<std::vector<uint8_t>*>(Gif->UserData);
  out->insert(out->end(), Data, Data + Length);
  return Length;
}

std::vector<uint8_t> GifOfFrames(int64_t Frames) {
  std::vector<uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteToBytes, &error);
  GifColorType colours[2] = {{0, 0, 0}, {255, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(gif, 4, 4, 1, 0, map);
  GifPixelType row[4] = {1, 0, 1, 0};
  for (int64_t f = 0; f < Frames; ++f) {
    EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr);
    for (int y = 0; y < 4; ++y)
      EGifPutLine(gif, row, 4);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

void BM_GifFrames(benchmark::State& state) {
  const std::vector<uint8_t> bytes = GifOfFrames(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(vexo::gfx::TGifImage::Decode(bytes));
}
BENCHMARK(BM_GifFrames)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_GifFirstFrame(benchmark::State& state) {
  const std::vector<uint8_t> bytes = GifOfFrames(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(vexo::gfx::DecodeImage(bytes));
}
BENCHMARK(BM_GifFirstFrame)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Flows: long runs of inline markers and out-of-flow boxes in one paragraph, laid out

// A paragraph of n copies of Item, then text.
String ParagraphOf(int64_t n, const String& Item) {
  String html = u"<p>";
  for (int64_t i = 0; i < n; ++i)
    html += Item;
  return html + u"x</p>";
}

void BM_FlowLayout(benchmark::State& state, const char16_t* Item) {
  vexo::InitializeView();
  const String html = ParagraphOf(state.range(0), Item);
  for (auto _ : state) {
    vexo::THtDocument document;
    document.Parse(html, vexo::heDefault, 0);
    document.CalcSize(800, 0);
  }
}
BENCHMARK_CAPTURE(BM_FlowLayout, empty_spans, u"<span></span>")
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlowLayout, unclosed_bold, u"<b>")
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlowLayout, absolute_divs, u"<div style='position:absolute'></div>")
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlowLayout, floated_spans, u"<span style='float:left'></span>")
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Whole documents: painting many layers and deep out-of-flow boxes, paging, nested tables and
// point queries

// Sizes from From doubling up to To.
template <int64_t From, int64_t To>
void Doubling(benchmark::internal::Benchmark* B) {
  for (int64_t n = From; n <= To; n *= 2)
    B->Arg(n);
}

String Repeated(int64_t n, const String& Item) {
  String result;
  for (int64_t i = 0; i < n; ++i)
    result += Item;
  return result;
}

// n positioned boxes, each on a z-index layer of its own.
String ZIndexLayers(int64_t n) {
  String html;
  for (int64_t i = 0; i < n; ++i)
    html += u"<div style='position:relative;z-index:" + vexo::rtl::IntToStr(static_cast<int32_t>(i)) +
            u"'>x</div>";
  return html;
}

std::unique_ptr<vexo::THtDocument> LaidOut(const String& Html) {
  vexo::InitializeView();
  auto document = std::make_unique<vexo::THtDocument>();
  document->Parse(Html, vexo::heDefault, 0);
  document->CalcSize(800, 0);
  return document;
}

void BM_Paint(benchmark::State& state, String (*Page)(int64_t)) {
  const auto document = LaidOut(Page(state.range(0)));
  vexo::gfx::TBitmap32 target(200, 200);
  for (auto _ : state)
    document->Draw(&target, vexo::rtl::TRect{0, 0, 200, 200});
}
BENCHMARK_CAPTURE(BM_Paint, z_index_layers, ZIndexLayers)
    ->Apply(Doubling<1000, 64000>)
    ->Unit(benchmark::kMillisecond);
// Each box is the container of the next, so each paints on a layer of its own. Boxes deeper than
// the walks' depth limit are not painted: the sizes stop there.
BENCHMARK_CAPTURE(BM_Paint, nested_absolute_boxes,
                  [](int64_t n) { return Repeated(n, u"<div style='position:absolute;left:1px;top:1px'>x"); })
    ->Apply(Doubling<128, 1024>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paint, nested_floats,
                  [](int64_t n) { return Repeated(n, u"<div style='float:left'>x"); })
    ->Apply(Doubling<128, 1024>)
    ->Unit(benchmark::kMillisecond);

// One move of the mouse over the painted page: every layer from the top is searched for the target.
void BM_MouseMove(benchmark::State& state, String (*Page)(int64_t)) {
  const auto document = LaidOut(Page(state.range(0)));
  vexo::gfx::TBitmap32 target(200, 200);
  document->Draw(&target, vexo::rtl::TRect{0, 0, 200, 200});
  // The first move hovers the box there and restyles it; the moves measured stay over it.
  document->OnMouseMove(6, 5, {});
  int32_t x = 0;
  for (auto _ : state)
    document->OnMouseMove(5 + (x++ & 1), 5, {});
}
BENCHMARK_CAPTURE(BM_MouseMove, z_index_layers, ZIndexLayers)
    ->Apply(Doubling<1000, 64000>)
    ->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State& state, String (*Page)(int64_t)) {
  const String html = Page(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(LaidOut(html));
}
BENCHMARK_CAPTURE(BM_Layout, nested_tables, [](int64_t n) { return Repeated(n, u"<table><tr><td>x"); })
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

void BM_Paging(benchmark::State& state) {
  vexo::InitializeView();
  const String html = Repeated(state.range(0), u"<p style='page-break-after:always'>x</p>");
  for (auto _ : state) {
    vexo::THtDocument document(&vexo::THtMetaCanvas::StaticClass());
    document.Parse(html, vexo::heDefault, 0);
    document.GeneratePagesForPrint(0, 0, false, 0);
  }
}
// Past the page cap (HtMaxPrintPages) the pages stop and only parsing and the first layout grow.
BENCHMARK(BM_Paging)->Apply(Doubling<1000, 64000>)->Unit(benchmark::kMillisecond);

// One query at the far end of the page: the last item of a long list, the innermost of a deep one.
void BM_PointQuery(benchmark::State& state, String (*Page)(int64_t), bool All) {
  const auto document = LaidOut(Page(state.range(0)));
  const float y = All ? 5 : document->CalcHeight() - 5;
  const auto query = [&] {
    if (All)
      benchmark::DoNotOptimize(document->ElementsFromPoint(5, y));
    else
      benchmark::DoNotOptimize(document->GetElementAt(5, static_cast<int32_t>(y), u"", u""));
  };
  // The first query indexes the layers, which later queries share until the page changes.
  query();
  for (auto _ : state)
    query();
}
BENCHMARK_CAPTURE(
    BM_PointQuery, long_list, [](int64_t n) { return Repeated(n, u"<li>x</li>"); }, false)
    ->Apply(Doubling<1000, 64000>)
    ->Unit(benchmark::kMillisecond);
// Two elements a level: the walks' depth limit ends the list's depth at 512 items.
BENCHMARK_CAPTURE(
    BM_PointQuery, deep_list, [](int64_t n) { return Repeated(n, u"<ul><li>x"); }, true)
    ->Apply(Doubling<64, 512>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PointQuery, z_index_layers, ZIndexLayers, true)
    ->Apply(Doubling<1000, 64000>)
    ->Unit(benchmark::kMillisecond);
// Each box the container of the next and all of them under the point: every layer holds a hit, each
// deeper than the last.
BENCHMARK_CAPTURE(
    BM_PointQuery, nested_absolute_boxes,
    [](int64_t n) { return Repeated(n, u"<div style='position:absolute;left:0;top:0'>x"); }, true)
    ->Apply(Doubling<128, 1024>)
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// The ratios

// Prints what the console reporter prints, and keeps each run's CPU time per iteration by family
// (CPU time: other work on the machine disturbs it less than wall time).
class TDoublingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Reports) override {
    ConsoleReporter::ReportRuns(Reports);
    for (const Run& run : Reports) {
      const std::string name = run.benchmark_name();
      fTimes[name.substr(0, name.rfind('/'))].push_back(run.GetAdjustedCPUTime());
    }
  }

  // One ratio per doubling, in the order the sizes ran.
  void PrintRatios() const {
    std::printf("\n%-40s %s\n", "benchmark", "time(2n) / time(n), each doubling");
    for (const auto& [family, times] : fTimes) {
      if (times.size() < 2) continue;
      std::printf("%-40s", family.c_str());
      for (size_t i = 1; i < times.size(); ++i)
        if (times[i - 1] > 0) std::printf(" %.2f", times[i] / times[i - 1]);
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, std::vector<double>> fTimes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TDoublingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
