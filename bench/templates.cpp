// Rendering a 1,000-row XML data set through a 10 KB row template, against a hand-written loop
// that produces the same text from the same tree (the upper bound).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_encode.h"
#include "vexo/core/template/templates.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/sysutils.h"

namespace {

using vexo::String;

// Times a template's rendering and parsing beside a direct loop that writes the same text. One
// list of row parts yields both the template text and the loop's output, so filler and field order
// agree by construction. A shared fixture holds the parts, the tree and the template, and compares
// the two results once before any rendering is timed. The parsing benchmark makes its own text and
// does not use the fixture.
constexpr int32_t kBenchRows = 1000;
constexpr size_t kBenchRowTemplateSize = 10 * 1024;
const String kBenchFiller =
    u"</td><td class=\"filler\">lorem ipsum dolor sit amet, consectetur adipiscing</td><td>";

// One repetition of the row body: filler, the escaped name, filler, the quantity.
struct TBenchRowPart {
  String Filler;
  String Attribute;
};

// Adds parts, alternating name and qty, until the row body reaches the wanted size. The 4 counts
// the braces around a tag, so a name part takes 83 + 4 + 4 = 91 characters and a qty part 90.
// After 113 parts the size is 10227, still under 10240, so one more is added: 114 parts, 10317
// characters.
std::vector<TBenchRowPart> BenchRowParts() {
  std::vector<TBenchRowPart> Parts;
  size_t Size = 0;
  while (Size < kBenchRowTemplateSize) {
    const String Attribute = Parts.size() % 2 == 0 ? u"name" : u"qty";
    Parts.push_back({kBenchFiller, Attribute});
    Size += kBenchFiller.size() + Attribute.size() + 4;
  }
  return Parts;
}

std::unique_ptr<vexo::THtXMLNode> BenchDataSet() {
  auto Root = std::make_unique<vexo::THtXMLNode>(u"<data><rows/></data>");
  vexo::THtXMLNode* Rows = Root->NodebyName(u"rows");
  for (int32_t i = 0; i < kBenchRows; ++i) {
    vexo::THtXMLNode* Row = Rows->Add(u"row");
    // Row 3 gets "item <3> & co" and quantity 21. The name has characters to escape, so both sides
    // pay for escaping.
    Row->SetAttr(u"name", u"item <" + vexo::rtl::IntToStr(i) + u"> & co");
    Row->SetAttr(u"qty", vexo::rtl::IntToStr(i * 7));
  }
  return Root;
}

String BenchTemplateText(const std::vector<TBenchRowPart>& Parts) {
  String Text = u"<table>{{#rows}}<tr>";
  for (const TBenchRowPart& Part : Parts)
    Text += Part.Filler + u"{{" + Part.Attribute + u"}}";
  return Text + u"</tr>{{/rows}}</table>";
}

String BenchHandWritten(const vexo::THtXMLNode& Root, const std::vector<TBenchRowPart>& Parts) {
  vexo::TFastString Out(4096);
  Out.Add(u"<table>");
  const vexo::THtXMLNode* Rows = Root.NodebyName(u"rows");
  for (int32_t i = 0; i < Rows->GetCount(); ++i) {
    const vexo::THtXMLNode* Row = Rows->GetNode(i);
    Out.Add(u"<tr>");
    // Each value is encoded, even the all-digit quantity, because the template's {{...}} tags
    // escape as well. The encoder must give exactly the template's result, or the fixture aborts.
    for (const TBenchRowPart& Part : Parts)
      Out.Add(Part.Filler).Add(vexo::HtmlEncodeAttr(Row->GetAttribute(Part.Attribute)));
    Out.Add(u"</tr>");
  }
  Out.Add(u"</table>");
  return Out.AsString();
}

struct TBenchFixture {
  // Must stay ahead of Template: members are initialised in declaration order, and Template's text
  // is made from Parts.
  std::vector<TBenchRowPart> Parts = BenchRowParts();
  std::unique_ptr<vexo::THtXMLNode> Data = BenchDataSet();
  vexo::THtTemplate Template{BenchTemplateText(Parts)};

  TBenchFixture() {
    Template.SetVariable(u".", Data.get());
    // Both sides must produce the same text, or the comparison means nothing.
    if (Template.Render() != BenchHandWritten(*Data, Parts)) std::abort();
  }
};

TBenchFixture& BenchFixture() {
  static TBenchFixture Fixture;
  return Fixture;
}

void BM_TemplateRender(benchmark::State& State) {
  TBenchFixture& F = BenchFixture();
  for (auto _ : State)
    benchmark::DoNotOptimize(F.Template.Render());
  State.SetItemsProcessed(State.iterations() * kBenchRows);
}
BENCHMARK(BM_TemplateRender)->Unit(benchmark::kMillisecond);

void BM_HandWrittenLoop(benchmark::State& State) {
  TBenchFixture& F = BenchFixture();
  for (auto _ : State)
    benchmark::DoNotOptimize(BenchHandWritten(*F.Data, F.Parts));
  State.SetItemsProcessed(State.iterations() * kBenchRows);
}
BENCHMARK(BM_HandWrittenLoop)->Unit(benchmark::kMillisecond);

void BM_TemplateParse(benchmark::State& State) {
  const String Text = BenchTemplateText(BenchRowParts());
  // The temporary template dies at the end of the statement, so each iteration times its
  // destruction along with the parse. The text itself is made once, outside the loop.
  for (auto _ : State)
    benchmark::DoNotOptimize(vexo::THtTemplate(Text).Items.get());
}
BENCHMARK(BM_TemplateParse)->Unit(benchmark::kMicrosecond);

}  // namespace
