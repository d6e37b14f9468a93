// The cascade query: for every element of a page, the declarations of the default sheet and of a
// large real sheet that apply to it, collected into a weight list cleared per element. Against
// litehtml applying the same two sheets to its own tree of the page (its apply_stylesheet on the
// root; the page is parsed outside the timing), and against testing every selector of both sheets
// on every element, which is what the indexes save. The counter selectors_per_element gives the
// selectors each way tests on an element.
//
// Pages: those of Debian's documentation packages where installed (bash-doc, git-doc,
// debian-reference-en), every *.html in the folder named by VEXO_BENCH_PAGES, and a generated page
// whose elements carry the sheet's own classes. VEXO_BENCH_CSS names the sheet (default:
// bootstrap.css of libjs-bootstrap5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_styled_node.h"
#include "litehtml_container.h"
#include "vexo/core/tree/node.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/node/styled_html_node.h"

namespace {

using namespace vexo;

using bench::TBenchStyledNode;

// Loads the sheets and pages, turns a page into a styled tree or a litehtml document, and times
// three ways of finding the rules that apply to its elements. CascadeRegister runs during static
// initialization and registers the three benchmarks for each page. The generated page is built
// from the author sheet's class names, so CascadePages pulls in CascadeSheet first. The parsed
// sheets are shared by the benchmarks, while the two that walk styled nodes build a TCascadeTree
// of their own on each call. A file that cannot be opened reads as an empty string.
std::string CascadeReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TCascadeSheet {
  std::string Text;  // the default sheet's text, then the author sheet's, for litehtml
  TCSSStyleSheet Author;
};

// Fills the function-local sheet once, on the first call, through the initializer of the second
// static; later calls return the same object, so pointers to its selectors stay usable across
// benchmarks.
const TCascadeSheet& CascadeSheet() {
  static TCascadeSheet sheet;
  static const bool read = [] {
    const char* path = std::getenv("VEXO_BENCH_CSS");
    const std::string author =
        CascadeReadFile(path ? path : "/usr/share/javascript/bootstrap5/css/bootstrap.css");
    sheet.Author.Parse(rtl::UTF8Decode(author));
    // The default text goes first, so that at equal specificity the author's rules come later and
    // win, as in the two separate queries of BM_CascadeOurs.
    sheet.Text = rtl::UTF8Encode(HtDefaultCSS()) + "\n" + author;
    return true;
  }();
  benchmark::DoNotOptimize(read);
  return sheet;
}

// A page of nested blocks, lists, tables, links and buttons whose classes are the sheet's, two or
// three per element, picked in a fixed sequence.
std::string CascadeGeneratedPage(const TCSSStyleSheet& Sheet) {
  rtl::TStringList classes;
  Sheet.GetAllClasses(classes);
  // Sorting makes the picks depend on the set of class names alone, not on the order in which the
  // sheet hands them out.
  classes.Sort();
  // A constant start value makes the sequence repeat from run to run, so timings for one sheet
  // stay comparable.
  uint32_t seed = 2103;
  const auto pick = [&] {
    // A sheet without classes, such as one that could not be read, gives empty class attributes;
    // without this exit the modulo below would divide by zero.
    if (classes.Count() == 0) return std::string();
    std::string out;
    for (int i = 0; i < 2 + static_cast<int>(seed % 2); ++i) {
      seed = seed * 1103515245u + 12345u;
      // The low bits of this kind of generator repeat after a few steps, so the index is taken
      // from the bits above the lowest eight.
      out +=
          (i ? " " : "") + rtl::UTF8Encode(classes.Get(static_cast<int32_t>((seed >> 8) % classes.Count())));
    }
    return out;
  };
  std::string page = "<html><head><title>generated</title></head><body>";
  for (int i = 0; i < 300; ++i) {
    page += "<div class=\"" + pick() + "\" id=\"d" + std::to_string(i) + "\"><ul class=\"" + pick() + "\">";
    for (int k = 0; k < 3; ++k)
      page += "<li class=\"" + pick() + "\"><a href=\"#" + std::to_string(k) + "\" class=\"" + pick() +
              "\">item</a></li>";
    page += "</ul><p class=\"" + pick() + "\">text <span class=\"" + pick() +
            "\">span</span> <button class=\"" + pick() + "\">go</button></p><table class=\"" + pick() +
            "\"><tr><td class=\"" + pick() + "\">1</td><td>2</td></tr></table><input type=\"text\" class=\"" +
            pick() + "\"></div>";
  }
  return page + "</body></html>";
}

struct TCascadePage {
  std::string Name;
  std::string Bytes;
};

std::vector<TCascadePage> CascadePages() {
  static const char* const kDocumentationPages[] = {
      "/usr/share/doc/bash/bashref.html",
      "/usr/share/doc/git-doc/git-config.html",
      "/usr/share/debian-reference/ch02.en.html",
  };
  std::vector<TCascadePage> pages;
  // A page that is not installed is left out silently, so the set of benchmarks depends on the
  // machine.
  for (const char* path : kDocumentationPages)
    if (std::filesystem::exists(path))
      pages.push_back({std::filesystem::path(path).filename().string(), CascadeReadFile(path)});
  if (const char* folder = std::getenv("VEXO_BENCH_PAGES")) {
    std::vector<TCascadePage> extra;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".html")
        extra.push_back({entry.path().filename().string(), CascadeReadFile(entry.path().string())});
    // Directory iteration has no defined order; sorting by name keeps the registration order
    // stable.
    std::ranges::sort(extra, {}, &TCascadePage::Name);
    pages.insert(pages.end(), extra.begin(), extra.end());
  }
  // Added unconditionally, so there is at least one page to measure even with no documentation
  // installed and no folder named.
  pages.push_back({"generated", CascadeGeneratedPage(CascadeSheet().Author)});
  return pages;
}

// The page as styled nodes, with the structural states the element tree keeps.
struct TCascadeTree {
  TBenchStyledNode Root;
  std::vector<const TStyledHTMLNode*> Elements;

  // Works in three passes whose order matters: styles are created for the whole tree first,
  // because the second pass writes into the style of child nodes, and the elements are collected
  // last. The casts rely on the parsed nodes being TBenchStyledNode like the root.
  explicit TCascadeTree(const std::string& Bytes) {
    Root.Parse(rtl::UTF8Decode(Bytes));
    for (THtNode* node = &Root; node; node = node->NextNode()) {
      auto* styled = static_cast<TBenchStyledNode*>(node);
      styled->CreateStyle();
      if (styled->HasAttribute(u"class")) styled->SetStyleClass(styled->GetAttribute(u"class"));
    }
    for (THtNode* node = &Root; node; node = node->NextNode()) {
      std::vector<TBenchStyledNode*> tagged;
      // Untagged nodes such as text do not count as children here. In a paragraph holding text, a
      // span and more text, the span is both first and last child and receives both flags.
      for (int32_t i = 0; i < node->GetCount(); ++i)
        if (!node->GetNode(i)->Tag().empty())
          tagged.push_back(static_cast<TBenchStyledNode*>(node->GetNode(i)));
      if (tagged.empty()) continue;
      tagged.front()->BaseStyle()->CurrentPC.Include(pcFirstChild);
      tagged.back()->BaseStyle()->CurrentPC.Include(pcLastChild);
    }
    // The walk starts after the root, which is a container and not an element of the page. The
    // collected pointers refer into Root, so they are valid only as long as the tree lives.
    for (const THtNode* node = Root.NextNode(); node; node = node->NextNode())
      if (!node->Tag().empty() && node->Tag() != u"!")
        Elements.push_back(static_cast<const TStyledHTMLNode*>(node));
  }
};

const TCSSStyleSheet& DefaultSheet() {
  return *HTML4StyleSheet();
}

// The selectors the indexed query tests on E: those of the buckets it consults.
int64_t CascadeIndexedCandidates(const TCSSStyleSheet& Sheet, const TStyledHTMLNode& E) {
  int64_t count = 0;
  const auto add = [&](const TCSSSelectorBucket* bucket) { count += bucket ? bucket->Count() : 0; };
  if (Sheet.Ids) add(Sheet.Ids->FindList(E.GetAttribute(u"id")));
  if (Sheet.Classes)
    for (const TCSSClassRec& c : E.ClassHashes())
      add(Sheet.Classes->FindHashed(c.hash, c.s));
  add(Sheet.Tags->FindList(E.Tag()));
  add(Sheet.Tags->FindList(u"*"));
  // Condition buckets are not keyed by anything looked up on the element, so their full size
  // counts for each element.
  if (Sheet.Conditions)
    for (const TCSSSelectorBucket* bucket : Sheet.Conditions->Buckets())
      add(bucket);
  if (Sheet.Pseudo) {
    TCSSPseudo state = E.CurrentPC();
    // The nth-child bucket is counted for each element regardless of its recorded state. The set
    // is a local copy, so the node itself is unchanged.
    state.Include(pcNthChild);
    // The intersection spares the scan of the map when the sheet has no bucket for a state this
    // element is in.
    if (!(state * Sheet.Pseudo->PseudoSet).Empty())
      for (const TCSSPseudoBucket& pair : Sheet.Pseudo->PseudoMap)
        if (state.Contains(pair.pc)) add(pair.SL.get());
  }
  return count;
}

// Flattens both sheets into one list, the default sheet's selectors first. The pointers stay owned
// by the sections of the sheets.
std::vector<const TCSSSelector*> CascadeAllSelectors() {
  std::vector<const TCSSSelector*> selectors;
  for (const TCSSStyleSheet* sheet : {&DefaultSheet(), &CascadeSheet().Author})
    for (const auto& section : sheet->Sections())
      for (int32_t i = 0; i < section->Selectors->Count(); ++i)
        selectors.push_back(section->Selectors->GetSelector(i));
  return selectors;
}

void BM_CascadeOurs(benchmark::State& state, const TCascadePage& Page) {
  const TCascadeTree tree(Page.Bytes);
  const TCSSStyleSheet& defaults = DefaultSheet();
  const TCSSStyleSheet& author = CascadeSheet().Author;
  TCSSWeightList list(64, nullptr);
  int64_t declarations = 0;
  for (auto _ : state) {
    // Reset on each iteration, so the counter reports one pass over the page and not a sum that
    // grows with the iteration count.
    declarations = 0;
    for (const TStyledHTMLNode* element : tree.Elements) {
      // One list serves the whole page; clearing it here keeps the previous element's declarations
      // out of this one's count.
      list.Clear();
      defaults.GetElementSelectors(*element, list, {}, cmScreen, 1024, 0);
      author.GetElementSelectors(*element, list, {}, cmScreen, 1024, 0);
      declarations += list.Count();
    }
    benchmark::DoNotOptimize(declarations);
  }
  // Counted after the timed loop, so the bookkeeping does not weigh on the measured time.
  int64_t candidates = 0;
  for (const TStyledHTMLNode* element : tree.Elements)
    candidates += CascadeIndexedCandidates(defaults, *element) + CascadeIndexedCandidates(author, *element);
  const auto elements = static_cast<double>(tree.Elements.size());
  state.counters["elements"] = elements;
  state.counters["declarations"] = static_cast<double>(declarations);
  state.counters["selectors_per_element"] = static_cast<double>(candidates) / elements;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.Elements.size()));
}

void BM_CascadeEverySelector(benchmark::State& state, const TCascadePage& Page) {
  const TCascadeTree tree(Page.Bytes);
  const auto selectors = CascadeAllSelectors();
  int64_t matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (const TStyledHTMLNode* element : tree.Elements)
      for (const TCSSSelector* S : selectors)
        matches += TCSSStyleSheet::TestElement(*element, *S);
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = static_cast<double>(matches);
  state.counters["selectors_per_element"] = static_cast<double>(selectors.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.Elements.size()));
}

void BM_CascadeLitehtml(benchmark::State& state, const TCascadePage& Page) {
  BenchLitehtmlContainer container;
  litehtml::context context;
  // Parsing a sheet takes a document to belong to, so an empty one stands in, and the sheet is
  // prepared once for all iterations.
  const litehtml::document::ptr empty =
      litehtml::document::createFromString("<html></html>", &container, &context);
  litehtml::css sheet;
  sheet.parse_stylesheet(CascadeSheet().Text.c_str(), "", empty, nullptr);
  // Must follow the parsing and precede the first use: litehtml applies selectors in list order,
  // so they have to be sorted by specificity.
  sheet.sort_selectors();
  int64_t elements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Applying a sheet leaves its matches on the elements, so each iteration needs a newly parsed
    // document; reusing one would pile up results from earlier passes.
    const litehtml::document::ptr document =
        litehtml::document::createFromString(Page.Bytes.c_str(), &container, &context);
    state.ResumeTiming();
    document->root()->apply_stylesheet(sheet);
    state.PauseTiming();
    // Counted in litehtml's own tree, which may hold a different number of elements than ours for
    // the same bytes, so the item rate is based on its own count.
    elements = static_cast<int64_t>(document->root()->select_all("*").size());
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["selectors_per_element"] = static_cast<double>(sheet.selectors().size());
  state.SetItemsProcessed(state.iterations() * elements);
}

// Pages are known only at run time, so registration uses calls instead of the BENCHMARK macro. A
// page bashref.html yields Cascade/ours/bashref.html and two siblings, which lets a filter choose
// by method or by page.
bool CascadeRegister() {
  static const std::vector<TCascadePage> pages = CascadePages();
  for (const TCascadePage& page : pages) {
    benchmark::RegisterBenchmark(("Cascade/ours/" + page.Name).c_str(), BM_CascadeOurs, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Cascade/litehtml/" + page.Name).c_str(), BM_CascadeLitehtml, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Cascade/every-selector/" + page.Name).c_str(), BM_CascadeEverySelector,
                                 page)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}

// The variable exists for its initializer, which registers the benchmarks before main starts
// running them; the value itself carries nothing.
const bool CascadeRegistered = CascadeRegister();

}  // namespace
