// Parsing whole pages into trees: ours (UTF-8 decoding, Parse into a fresh root, freeing it) against
// libxml2's lenient HTML parser building its document, and gumbo, an HTML5 tree builder that does
// more work by design. Pages: real pages from Debian's documentation packages where installed
// (bash-doc, git-doc, debian-reference-en), every *.html in the folder named by VEXO_BENCH_PAGES,
// a generated news page, and a generated one of deeply nested formatting elements followed by
// stray end tags. Each benchmark also reports the bytes its tree keeps (tree_bytes) and the peak while it is
// built (peak_bytes), and ours the calls into the allocator to build (allocs) and to free (frees) the
// tree, counted by the allocators below in a run of its own before the timed ones; the peers are
// timed on the plain allocator. Per page too, the charset check a page read without a known
// encoding costs, and the query "//a" over a tree built beforehand: ours collecting the matches
// against libxml2's XPath evaluator on its own tree.
#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlmemory.h>
#include <libxml/xpath.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bench_pages.h"
#include "generated_page.h"
#include "vexo/core/html/html_charset.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/unicode.h"

namespace {

struct THtmlParseMemory {
  bool Counting = false;
  int64_t Current = 0;
  int64_t Peak = 0;
  int64_t Allocations = 0;
  int64_t Frees = 0;
};

THtmlParseMemory HtmlParseMemory;

void* HtmlParseCounted(void* Block) {
  if (HtmlParseMemory.Counting && Block) {
    ++HtmlParseMemory.Allocations;
    HtmlParseMemory.Current += static_cast<int64_t>(malloc_usable_size(Block));
    HtmlParseMemory.Peak = std::max(HtmlParseMemory.Peak, HtmlParseMemory.Current);
  }
  return Block;
}

void HtmlParseUncount(void* Block) {
  if (HtmlParseMemory.Counting && Block) {
    ++HtmlParseMemory.Frees;
    HtmlParseMemory.Current -= static_cast<int64_t>(malloc_usable_size(Block));
  }
}

void* HtmlParseAllocate(size_t Size) {
  void* block = HtmlParseCounted(std::malloc(Size == 0 ? 1 : Size));
  if (!block) throw std::bad_alloc();
  return block;
}

void HtmlParseFree(void* Block) {
  HtmlParseUncount(Block);
  std::free(Block);
}

}  // namespace

// The whole program allocates through these, so that our parser's blocks are counted too.
void* operator new(size_t Size) {
  return HtmlParseAllocate(Size);
}
void* operator new[](size_t Size) {
  return HtmlParseAllocate(Size);
}
void operator delete(void* Block) noexcept {
  HtmlParseFree(Block);
}
void operator delete[](void* Block) noexcept {
  HtmlParseFree(Block);
}
void operator delete(void* Block, size_t) noexcept {
  HtmlParseFree(Block);
}
void operator delete[](void* Block, size_t) noexcept {
  HtmlParseFree(Block);
}

namespace {

void* HtmlParseXmlMalloc(size_t Size) {
  return HtmlParseCounted(std::malloc(Size));
}

void* HtmlParseXmlRealloc(void* Block, size_t Size) {
  HtmlParseUncount(Block);
  return HtmlParseCounted(std::realloc(Block, Size));
}

char* HtmlParseXmlStrdup(const char* Text) {
  return static_cast<char*>(HtmlParseCounted(strdup(Text)));
}

void* HtmlParseGumboAllocate(void*, size_t Size) {
  return HtmlParseCounted(std::malloc(Size));
}

void HtmlParseGumboFree(void*, void* Block) {
  HtmlParseFree(Block);
}

using THtmlParsePage = TBenchPage;

// libxml2 allocates through the counting functions only while a build is measured.
void HtmlParseRouteLibxml2(bool Counted) {
  if (Counted) {
    xmlMemSetup(HtmlParseFree, HtmlParseXmlMalloc, HtmlParseXmlRealloc, HtmlParseXmlStrdup);
  } else {
    xmlMemSetup(std::free, std::malloc, std::realloc, strdup);
  }
}

// Counts what one build keeps, its peak and, when Calls is set, the allocator calls of building and
// of freeing; Build makes the tree and gives the function that frees it.
template <class TBuild>
void HtmlParseMeasure(benchmark::State& State, TBuild Build, bool Calls = false) {
  // Chunks kept from earlier builds would hide the arena's own calls.
  vexo::rtl::ArenaTrim();
  HtmlParseRouteLibxml2(true);
  HtmlParseMemory = {true, 0, 0, 0, 0};
  auto release = Build();
  const int64_t kept = HtmlParseMemory.Current;
  const int64_t peak = HtmlParseMemory.Peak;
  const int64_t allocations = HtmlParseMemory.Allocations;
  HtmlParseMemory.Frees = 0;
  release();
  const int64_t frees = HtmlParseMemory.Frees;
  HtmlParseMemory.Counting = false;
  HtmlParseRouteLibxml2(false);
  State.counters["tree_bytes"] = benchmark::Counter(static_cast<double>(kept), benchmark::Counter::kDefaults,
                                                    benchmark::Counter::kIs1024);
  State.counters["peak_bytes"] = benchmark::Counter(static_cast<double>(peak), benchmark::Counter::kDefaults,
                                                    benchmark::Counter::kIs1024);
  if (Calls) {
    State.counters["allocs"] = static_cast<double>(allocations);
    State.counters["frees"] = static_cast<double>(frees);
  }
}

// The page as the loader hands it over: decoded from UTF-8, which the parser is told.
void HtmlParseOursBuild(vexo::THtmlNode& Root, const THtmlParsePage& Page) {
  Root.ParseDecoded(vexo::rtl::UTF8Decode(Page.Bytes), vexo::heUTF8);
}

void HtmlParseOurs(benchmark::State& State, const THtmlParsePage& Page) {
  HtmlParseMeasure(
      State,
      [&] {
        auto root = std::make_shared<vexo::THtmlNode>();
        HtmlParseOursBuild(*root, Page);
        return [root]() mutable { root.reset(); };
      },
      true);
  for (auto _ : State) {
    vexo::THtmlNode root;
    HtmlParseOursBuild(root, Page);
    benchmark::DoNotOptimize(root.GetCount());
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Page.Bytes.size()));
}

htmlDocPtr HtmlParseLibxml2Read(const std::string& Bytes) {
  return htmlReadMemory(Bytes.data(), static_cast<int>(Bytes.size()), nullptr, "utf-8",
                        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
}

void HtmlParseLibxml2(benchmark::State& State, const THtmlParsePage& Page) {
  HtmlParseMeasure(State, [&] {
    htmlDocPtr doc = HtmlParseLibxml2Read(Page.Bytes);
    return [doc] { xmlFreeDoc(doc); };
  });
  for (auto _ : State) {
    htmlDocPtr doc = HtmlParseLibxml2Read(Page.Bytes);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Page.Bytes.size()));
}

void HtmlParseGumbo(benchmark::State& State, const THtmlParsePage& Page) {
  HtmlParseMeasure(State, [&] {
    static GumboOptions counted = [] {
      GumboOptions options = kGumboDefaultOptions;
      options.allocator = HtmlParseGumboAllocate;
      options.deallocator = HtmlParseGumboFree;
      return options;
    }();
    GumboOutput* output = gumbo_parse_with_options(&counted, Page.Bytes.data(), Page.Bytes.size());
    return [output] { gumbo_destroy_output(&counted, output); };
  });
  for (auto _ : State) {
    GumboOutput* output =
        gumbo_parse_with_options(&kGumboDefaultOptions, Page.Bytes.data(), Page.Bytes.size());
    benchmark::DoNotOptimize(output);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Page.Bytes.size()));
}

// What a page read without a known encoding pays once, when a meta element names UTF-8.
void HtmlParseCharsetCheck(benchmark::State& State, const THtmlParsePage& Page) {
  const vexo::String text = vexo::rtl::UTF8Decode(Page.Bytes);
  for (auto _ : State)
    benchmark::DoNotOptimize(vexo::IsUTF8(text));
}

void HtmlParseQueryOurs(benchmark::State& State, const THtmlParsePage& Page) {
  vexo::THtmlNode root;
  root.Parse(vexo::rtl::UTF8Decode(Page.Bytes));
  for (auto _ : State)
    benchmark::DoNotOptimize(root.XPath(u"//a")->GetCount());
}

void HtmlParseQueryLibxml2(benchmark::State& State, const THtmlParsePage& Page) {
  htmlDocPtr doc = HtmlParseLibxml2Read(Page.Bytes);
  xmlXPathContextPtr context = xmlXPathNewContext(doc);
  for (auto _ : State) {
    xmlXPathObjectPtr found = xmlXPathEval(BAD_CAST "//a", context);
    benchmark::DoNotOptimize(found->nodesetval ? found->nodesetval->nodeNr : 0);
    xmlXPathFreeObject(found);
  }
  xmlXPathFreeContext(context);
  xmlFreeDoc(doc);
}

// 10 000 nested inline formatting elements, then as many end tags of elements that are not open:
// each one looks for its element through every open formatting element.
THtmlParsePage HtmlParseNestedFormatting() {
  static const char* const kOpen[] = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                      "nobr", "s", "small", "strike", "strong", "tt",   "u"};
  static const char* const kStray[] = {"</p>", "</div>", "</span>", "</li>"};
  THtmlParsePage page{"nested-formatting (generated)", "<p>"};
  for (size_t i = 0; i < 10000; ++i)
    page.Bytes += std::string("<") + kOpen[i % std::size(kOpen)] + ">";
  page.Bytes += "text";
  for (size_t i = 0; i < 10000; ++i)
    page.Bytes += kStray[i % std::size(kStray)];
  page.Bytes += "tail";
  return page;
}

bool HtmlParseRegister() {
  xmlInitParser();
  static std::vector<THtmlParsePage> pages = BenchPages();
  pages.push_back(HtmlParseNestedFormatting());
  for (const THtmlParsePage& page : pages) {
    benchmark::RegisterBenchmark(("HtmlParse/ours/" + page.Name).c_str(), HtmlParseOurs, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HtmlParse/libxml2/" + page.Name).c_str(), HtmlParseLibxml2, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HtmlParse/gumbo-html5/" + page.Name).c_str(), HtmlParseGumbo, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HtmlCharset/ours/" + page.Name).c_str(), HtmlParseCharsetCheck, page)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("HtmlQuery/ours/" + page.Name).c_str(), HtmlParseQueryOurs, page)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("HtmlQuery/libxml2/" + page.Name).c_str(), HtmlParseQueryLibxml2, page)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}

const bool HtmlParseRegistered = HtmlParseRegister();

}  // namespace
