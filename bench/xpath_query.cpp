// XPath queries over trees built beforehand: ours collecting the matches against libxml2's XPath
// evaluator on its own tree of the same page (which libxml2 cuts at its own depth limit, 256, where
// ours cuts at 512; without that limit its walk of the nested pages takes minutes). Pages: the generated
// news page; pages of N nested divs (each opened, none closed) ending in one link, for descendant
// steps after descendant steps; and a page of two paragraphs for "*/.." repeated, where every step
// pair could double the matches.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generated_page.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/unicode.h"

namespace {

struct TXPathBenchCase {
  std::string Name;
  std::string Page;
  std::string Path;
};

std::string XPathBenchNestedDivs(int32_t Depth) {
  std::string page;
  page.reserve(static_cast<size_t>(Depth) * 5 + 32);
  for (int32_t i = 0; i < Depth; ++i)
    page += "<div>";
  return page + "<a x=1 href=#>link</a>";
}

// "*/.." repeated Count times, joined by "/".
std::string XPathBenchUpAndDown(int32_t Count) {
  std::string path = "*/..";
  for (int32_t i = 1; i < Count; ++i)
    path += "/*/..";
  return path;
}

void XPathBenchOurs(benchmark::State& State, const TXPathBenchCase& Case) {
  vexo::THtmlNode root;
  root.Parse(vexo::rtl::UTF8Decode(Case.Page));
  const vexo::String path = vexo::rtl::UTF8Decode(Case.Path);
  int32_t found = 0;
  for (auto _ : State) {
    found = root.XPath(path)->GetCount();
    benchmark::DoNotOptimize(found);
  }
  State.counters["found"] = found;
}

void XPathBenchLibxml2(benchmark::State& State, const TXPathBenchCase& Case) {
  htmlDocPtr doc =
      htmlReadMemory(Case.Page.data(), static_cast<int>(Case.Page.size()), nullptr, "utf-8",
                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  xmlXPathContextPtr context = xmlXPathNewContext(doc);
  // Our paths start at the document's root node; libxml2's relative ones at its context node.
  context->node = reinterpret_cast<xmlNodePtr>(doc);
  int32_t found = 0;
  for (auto _ : State) {
    xmlXPathObjectPtr result = xmlXPathEval(BAD_CAST Case.Path.c_str(), context);
    found = result && result->nodesetval ? result->nodesetval->nodeNr : 0;
    benchmark::DoNotOptimize(found);
    xmlXPathFreeObject(result);
  }
  State.counters["found"] = found;
  xmlXPathFreeContext(context);
  xmlFreeDoc(doc);
}

bool XPathBenchRegister() {
  xmlInitParser();
  static const std::vector<TXPathBenchCase> cases = [] {
    std::vector<TXPathBenchCase> list{{"news //a", GeneratedNewsPageBytes(), "//a"},
                                      {"news //div//a", GeneratedNewsPageBytes(), "//div//a"}};
    for (const int32_t depth : {2000, 10000, 100000})
      list.push_back({"nested-" + std::to_string(depth) + " //div//div//a", XPathBenchNestedDivs(depth),
                      "//div//div//a"});
    list.push_back({"nested-100000 //*//*//*[@x]", XPathBenchNestedDivs(100000), "//*//*//*[@x]"});
    for (const int32_t count : {16, 819})
      list.push_back({"two-paragraphs (*/..)x" + std::to_string(count), "<p>one</p><p>two</p>",
                      XPathBenchUpAndDown(count)});
    return list;
  }();
  for (const TXPathBenchCase& c : cases) {
    benchmark::RegisterBenchmark(("XPath/ours/" + c.Name).c_str(), XPathBenchOurs, c)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("XPath/libxml2/" + c.Name).c_str(), XPathBenchLibxml2, c)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}

const bool XPathBenchRegistered = XPathBenchRegister();

}  // namespace
