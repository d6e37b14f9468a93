// Small fragments such as SetInnerHTML, the editor and style attributes parse all day: 10,000
// fragments through THtmlNode::SetInnerHTML against libxml2's htmlReadMemory (and xmlFreeDoc) per
// fragment. Run as it is, the process has parsed nothing before; with VEXO_BENCH_FILL_NAMES set,
// one large page and a few thousand made-up names fill the process-wide name sets first, and the
// cases are named "filled" instead of "fresh". Also what making one parser costs.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "generated_page.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace {

using vexo::String;

constexpr int kFragments = 10000;

std::vector<String> FragmentTexts() {
  std::vector<String> fragments;
  for (int i = 0; i < kFragments; ++i) {
    const String n = vexo::rtl::IntToStr(i % 100);
    fragments.push_back(i % 2 == 0 ? u"<p>hi <b>x</b></p>"
                                   : u"<span class=c" + n + u">item " + n + u" <i>more</i></span>");
  }
  return fragments;
}

void FragmentsOurs(benchmark::State& State) {
  const std::vector<String> fragments = FragmentTexts();
  vexo::THtmlNode root;
  vexo::THtmlNode* holder = root.AddChild(root.GetElementClass(u"div", nullptr));
  holder->SetTag(u"div");
  for (auto _ : State) {
    for (const String& fragment : fragments)
      holder->SetInnerHTML(fragment);
    benchmark::DoNotOptimize(holder->GetCount());
  }
  State.SetItemsProcessed(State.iterations() * kFragments);
}

void FragmentsLibxml2(benchmark::State& State) {
  std::vector<std::string> fragments;
  for (const String& fragment : FragmentTexts())
    fragments.push_back(vexo::rtl::UTF8Encode(fragment));
  for (auto _ : State) {
    for (const std::string& fragment : fragments) {
      htmlDocPtr doc = htmlReadMemory(fragment.data(), static_cast<int>(fragment.size()), nullptr, "utf-8",
                                      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                          HTML_PARSE_NONET | HTML_PARSE_NOIMPLIED);
      benchmark::DoNotOptimize(doc);
      xmlFreeDoc(doc);
    }
  }
  State.SetItemsProcessed(State.iterations() * kFragments);
}

// What making a parser costs, whatever the process parsed before.
void FragmentsParserConstruction(benchmark::State& State) {
  const String text = u"<p>hi</p>";
  for (auto _ : State) {
    vexo::THtmlParser parser(text);
    benchmark::DoNotOptimize(parser.TagList.get());
  }
}

// One large page, then tag and attribute names up to the process-wide caps.
void FragmentsFillNames() {
  vexo::THtmlNode page;
  page.Parse(GeneratedNewsPageText());
  String names;
  for (int i = 0; i < 3000; ++i) {
    const String n = vexo::rtl::IntToStr(i);
    names += u"<t" + n + u" a" + n + u"=1>";
  }
  page.Parse(names);
}

bool FragmentsRegister() {
  xmlInitParser();
  const bool filled = std::getenv("VEXO_BENCH_FILL_NAMES") != nullptr;
  if (filled) FragmentsFillNames();
  const std::string state = filled ? "filled" : "fresh";
  benchmark::RegisterBenchmark(("Fragments/ours/" + state).c_str(), FragmentsOurs)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("Fragments/libxml2/" + state).c_str(), FragmentsLibxml2)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("ParserConstruction/ours/" + state).c_str(), FragmentsParserConstruction)
      ->Unit(benchmark::kNanosecond);
  return true;
}

const bool FragmentsRegistered = FragmentsRegister();

}  // namespace
