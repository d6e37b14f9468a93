// The styled node: a generated legacy table of 10,000 cells, each with bgcolor, width, align,
// valign and nowrap, built as styled nodes whose attributes go through ParseAttribute (what the
// element class does while parsing), with and without those attributes; litehtml's
// document::createFromString on both inputs as the peer (it also computes styles, so it does more).
// Then CSS-selector queries of five kinds (type, class, id, descendant, child) with GetJQueryList
// on a real page against litehtml's select_all and libxml2's XPath of cssselect's translation.
//
// The page: bash's reference manual (bash-doc) when installed, else the generated news page.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_styled_node.h"
#include "generated_page.h"
#include "litehtml_container.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/node/styled_html_node.h"

namespace {

using namespace vexo;
using bench::TBenchStyledNode;

// 1,000 rows of 10 cells; with Attributes every cell carries the five presentational attributes.
std::string LegacyTable(bool Attributes) {
  std::string page = "<html><head><title>table</title></head><body><table border=1 cellpadding=2>";
  for (int row = 0; row < 1000; ++row) {
    page += "<tr>";
    for (int cell = 0; cell < 10; ++cell) {
      page += Attributes ? "<td bgcolor=\"#e0e8ff\" width=\"10%\" align=\"center\" valign=\"top\" nowrap>"
                         : "<td>";
      page += "cell " + std::to_string(row * 10 + cell) + "</td>";
    }
    page += "</tr>";
  }
  return page + "</table></body></html>";
}

// The tree as the element class builds it: each node gets its style, then reads its attributes.
int64_t BuildStyledTree(TBenchStyledNode& Root, const String& Html) {
  Root.Parse(Html);
  int64_t nodes = 0;
  for (THtNode* node = &Root; node; node = node->NextNode(), ++nodes) {
    auto* styled = static_cast<TBenchStyledNode*>(node);
    styled->CreateStyle();
    // None of the table's attributes adds or removes one, so the list is read in place.
    if (const THtAttributes* attributes = styled->Attributes())
      for (int32_t i = 0; i < attributes->Count(); ++i)
        styled->ParseAttribute(attributes->GetName(i), attributes->GetValue(i));
  }
  return nodes;
}

void BM_ParseLegacyTable(benchmark::State& state, bool Attributes) {
  const String html = rtl::UTF8Decode(LegacyTable(Attributes));
  int64_t nodes = 0;
  for (auto _ : state) {
    auto root = std::make_unique<TBenchStyledNode>();
    benchmark::DoNotOptimize(nodes = BuildStyledTree(*root, html));
    // Freeing the tree is not part of the parse.
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK_CAPTURE(BM_ParseLegacyTable, with_attributes, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseLegacyTable, without_attributes, false)->Unit(benchmark::kMillisecond);

void BM_LitehtmlParseLegacyTable(benchmark::State& state, bool Attributes) {
  const std::string html = LegacyTable(Attributes);
  BenchLitehtmlContainer container;
  litehtml::context context;
  for (auto _ : state)
    benchmark::DoNotOptimize(litehtml::document::createFromString(html.c_str(), &container, &context));
  state.SetLabel("parses and computes styles");
}
BENCHMARK_CAPTURE(BM_LitehtmlParseLegacyTable, with_attributes, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LitehtmlParseLegacyTable, without_attributes, false)->Unit(benchmark::kMillisecond);

// The queries of each page, in this order.
constexpr const char* kQueryKinds[] = {"type", "class", "id", "descendant", "child"};

struct TQuery {
  const char* Css;
  const char* XPath;  // cssselect's translation
};

struct TQueryPage {
  std::string Name;
  std::string Bytes;
  std::vector<TQuery> Queries;
};

constexpr char kClassCondition[] = "[@class and contains(concat(' ', normalize-space(@class), ' '), ' ";

const TQueryPage& QueryPage() {
  static const TQueryPage page = [] {
    const char* manual = "/usr/share/doc/bash/bashref.html";
    const std::string cls = kClassCondition;
    if (std::filesystem::exists(manual)) {
      std::ifstream in(manual, std::ios::binary);
      return TQueryPage{"bashref.html",
                        {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                        {{"a", "descendant-or-self::a"},
                         {".example", nullptr},
                         {"#SEC_Contents", "descendant-or-self::*[@id = 'SEC_Contents']"},
                         {"div.section p", nullptr},
                         {"ul > li", "descendant-or-self::ul/li"}}};
    }
    return TQueryPage{"generated",
                      GeneratedNewsPageBytes(),
                      {{"a", "descendant-or-self::a"},
                       {".lead", nullptr},
                       {"#p5000", "descendant-or-self::*[@id = 'p5000']"},
                       {"div.post b", nullptr},
                       {"ul > li", "descendant-or-self::ul/li"}}};
  }();
  return page;
}

// cssselect's translation of the class and descendant queries, whose class name varies by page.
std::string QueryXPath(const TQuery& Query) {
  if (Query.XPath) return Query.XPath;
  const std::string css = Query.Css;
  const size_t dot = css.find('.');
  const size_t end = css.find(' ', dot);
  const std::string name = css.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
  const std::string condition = kClassCondition + name + " ')]";
  if (dot == 0) return "descendant-or-self::*" + condition;
  return "descendant-or-self::" + css.substr(0, dot) + condition + "/descendant-or-self::*/" +
         css.substr(end + 1);
}

// The page's trees, built once for all queries of a program run.
TBenchStyledNode& QueryTree() {
  static TBenchStyledNode* const root = [] {
    auto* tree = new TBenchStyledNode;
    BuildStyledTree(*tree, rtl::UTF8Decode(QueryPage().Bytes));
    for (THtNode* node = tree; node; node = node->NextNode()) {
      auto* styled = static_cast<TBenchStyledNode*>(node);
      if (styled->HasAttribute(u"class")) styled->SetStyleClass(styled->GetAttribute(u"class"));
    }
    return tree;
  }();
  return *root;
}

const litehtml::document::ptr& LitehtmlQueryDocument() {
  static BenchLitehtmlContainer container;
  static litehtml::context context;
  static const litehtml::document::ptr document =
      litehtml::document::createFromString(QueryPage().Bytes.c_str(), &container, &context);
  return document;
}

xmlDoc* LibxmlQueryDocument() {
  static xmlDoc* const document =
      htmlReadMemory(QueryPage().Bytes.data(), static_cast<int>(QueryPage().Bytes.size()), nullptr, "utf-8",
                     HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  return document;
}

void BM_Query(benchmark::State& state, size_t Index) {
  const TQuery& query = QueryPage().Queries[Index];
  TBenchStyledNode& root = QueryTree();
  const String css = rtl::UTF8Decode(query.Css);
  int64_t matches = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(matches = root.GetJQueryList(css, false)->GetCount());
  state.counters["matches"] = static_cast<double>(matches);
  state.SetLabel(QueryPage().Name + " " + query.Css);
}

void BM_LitehtmlQuery(benchmark::State& state, size_t Index) {
  const TQuery& query = QueryPage().Queries[Index];
  const litehtml::document::ptr& document = LitehtmlQueryDocument();
  int64_t matches = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(matches = static_cast<int64_t>(document->root()->select_all(query.Css).size()));
  state.counters["matches"] = static_cast<double>(matches);
  state.SetLabel(QueryPage().Name + " " + query.Css);
}

void BM_LibxmlXPathQuery(benchmark::State& state, size_t Index) {
  const std::string xpath = QueryXPath(QueryPage().Queries[Index]);
  xmlDoc* document = LibxmlQueryDocument();
  const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(xmlXPathNewContext(document),
                                                                                 xmlXPathFreeContext);
  // cssselect's translations start from the root element, as lxml evaluates them.
  context->node = xmlDocGetRootElement(document);
  int64_t matches = 0;
  for (auto _ : state) {
    xmlXPathObjectPtr result =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context.get());
    matches = result && result->nodesetval ? result->nodesetval->nodeNr : 0;
    xmlXPathFreeObject(result);
  }
  state.counters["matches"] = static_cast<double>(matches);
  state.SetLabel(QueryPage().Name + " " + xpath);
}

const bool kQueriesRegistered = [] {
  for (size_t i = 0; i < std::size(kQueryKinds); ++i) {
    const std::string kind = kQueryKinds[i];
    benchmark::RegisterBenchmark(("BM_Query/" + kind).c_str(), BM_Query, i)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_LitehtmlQuery/" + kind).c_str(), BM_LitehtmlQuery, i)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_LibxmlXPathQuery/" + kind).c_str(), BM_LibxmlXPathQuery, i)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
