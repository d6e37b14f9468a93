// The HTML pull parser against libxml2's HTML parser in SAX mode (items with their attributes read,
// no tree), parser set-up on small fragments, and the text encoder.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "generated_page.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_encode.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

// Every allocation of the program is counted, so that a benchmark can show that it allocates none.
namespace {
// Relaxed order is enough, because the count is only a total and guards no other data. Array
// allocations count too: the standard operator new[] calls the single-object form replaced below.
std::atomic<int64_t> gHtmlBenchAllocations{0};
}  // namespace

void* operator new(std::size_t Size) {
  gHtmlBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  // A request for 0 bytes asks malloc for 1, as malloc(0) may return null, which here means that
  // memory has run out.
  if (void* p = std::malloc(Size ? Size : 1)) return p;
  throw std::bad_alloc();
}

// Frees with std::free because the replaced operator new takes its blocks from malloc; the two
// must be changed together.
void operator delete(void* p) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using vexo::String;

// Items and the characters of their attributes, so that neither side can skip reading them.
int64_t HtmlParserBenchDrain(vexo::THtmlParser& Parser) {
  // The sum serves as a checksum of the work: callers hand it to DoNotOptimize, which keeps the
  // reads of names and values alive. An item without an attribute list, where Attributes is null,
  // adds just 1.
  int64_t work = 0;
  while (Parser.NextItem()) {
    ++work;
    if (!Parser.Attributes) continue;
    for (const vexo::THtAttribute& attribute : Parser.Attributes->List())
      work += static_cast<int64_t>(attribute.Name.size() + attribute.Value.size());
  }
  return work;
}

void BM_HtmlParserPage(benchmark::State& state) {
  const String& page = GeneratedNewsPageText();
  for (auto _ : state) {
    vexo::THtmlParser parser(page);
    parser.IgnoreMetaEncoding = true;
    benchmark::DoNotOptimize(HtmlParserBenchDrain(parser));
  }
  // The rate is taken from the byte form of the page, which the libxml2 run parses, not from the
  // size of the UTF-16 text, so both report against the same number of bytes.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GeneratedNewsPageBytes().size()));
}
BENCHMARK(BM_HtmlParserPage)->Unit(benchmark::kMillisecond);

struct HtmlParserBenchSaxWork {
  int64_t Work = 0;
};

// The libxml2 counterpart of the drain loop: one for the tag plus the lengths of attribute
// strings. For <p class="note" id="n0"> it adds 1 + 5 + 4 + 2 + 2 = 14. Attrs is null for a tag
// without attributes, so it is tested before it is read.
void HtmlParserBenchStartElement(void* Context, const xmlChar* Name, const xmlChar** Attrs) {
  auto* work = static_cast<HtmlParserBenchSaxWork*>(Context);
  ++work->Work;
  benchmark::DoNotOptimize(Name);
  for (const xmlChar** a = Attrs; a && *a; ++a)
    work->Work += static_cast<int64_t>(std::strlen(reinterpret_cast<const char*>(*a)));
}
void HtmlParserBenchEndElement(void* Context, const xmlChar*) {
  ++static_cast<HtmlParserBenchSaxWork*>(Context)->Work;
}
// Counts calls, not characters; one run of text may arrive in several calls, so the total can
// differ from the pull parser's item count.
void HtmlParserBenchCharacters(void* Context, const xmlChar*, int) {
  ++static_cast<HtmlParserBenchSaxWork*>(Context)->Work;
}
void HtmlParserBenchComment(void* Context, const xmlChar*) {
  ++static_cast<HtmlParserBenchSaxWork*>(Context)->Work;
}

htmlSAXHandler HtmlParserBenchSax() {
  // Value initialisation leaves the other callbacks null, so libxml2 reports nothing for those
  // events and no handler builds tree nodes.
  htmlSAXHandler sax{};
  sax.startElement = HtmlParserBenchStartElement;
  sax.endElement = HtmlParserBenchEndElement;
  sax.characters = HtmlParserBenchCharacters;
  sax.ignorableWhitespace = HtmlParserBenchCharacters;
  sax.cdataBlock = HtmlParserBenchCharacters;
  sax.comment = HtmlParserBenchComment;
  return sax;
}

void HtmlParserBenchLibxml2Parse(htmlSAXHandler& Sax, HtmlParserBenchSaxWork& Work,
                                 const std::string& Bytes) {
  // The context starts without input; &Work comes back as the Context argument of each callback.
  // The options are set before the only chunk, as they must be in force while it is parsed, and
  // the final 1 says that no more input follows.
  htmlParserCtxtPtr ctxt = htmlCreatePushParserCtxt(&Sax, &Work, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
  htmlCtxtUseOptions(ctxt, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  htmlParseChunk(ctxt, Bytes.data(), static_cast<int>(Bytes.size()), 1);
  htmlFreeParserCtxt(ctxt);
}

void BM_Libxml2HtmlSaxPage(benchmark::State& state) {
  const std::string& bytes = GeneratedNewsPageBytes();
  htmlSAXHandler sax = HtmlParserBenchSax();
  for (auto _ : state) {
    HtmlParserBenchSaxWork work;
    HtmlParserBenchLibxml2Parse(sax, work, bytes);
    benchmark::DoNotOptimize(work.Work);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Libxml2HtmlSaxPage)->Unit(benchmark::kMillisecond);

// Fragments of about 100 characters, as editors and clipboard code parse them.
const std::vector<String>& HtmlParserBenchFragments() {
  // Built on the first call and kept, so later calls return the same 64 strings.
  static const std::vector<String> fragments = [] {
    std::vector<String> list;
    for (int32_t i = 0; i < 64; ++i) {
      const String n = vexo::rtl::IntToStr(i);
      list.push_back(u"<p class=\"note\" id=\"n" + n + u"\">Fragment " + n +
                     u" with <b>bold</b> and <a href=\"/x?y=" + n + u"\">a link</a>.</p>");
    }
    return list;
  }();
  return fragments;
}

constexpr int32_t kHtmlParserBenchFragmentParses = 100000;

// A new parser is made for each short text, so set-up weighs far more here than in the page
// benchmark. With 64 fragments, 100000 parses are 1562 full rounds and 32 more, which go to
// fragments 0 to 31.
void BM_HtmlParserFragments(benchmark::State& state) {
  const std::vector<String>& fragments = HtmlParserBenchFragments();
  for (auto _ : state) {
    for (int32_t i = 0; i < kHtmlParserBenchFragmentParses; ++i) {
      vexo::THtmlParser parser(fragments[i % fragments.size()]);
      benchmark::DoNotOptimize(HtmlParserBenchDrain(parser));
    }
  }
  state.SetItemsProcessed(state.iterations() * kHtmlParserBenchFragmentParses);
}
BENCHMARK(BM_HtmlParserFragments)->Unit(benchmark::kMillisecond);

void BM_Libxml2HtmlSaxFragments(benchmark::State& state) {
  // The conversion to UTF-8 happens before the timed loop, so libxml2 is not charged for it.
  std::vector<std::string> fragments;
  for (const String& fragment : HtmlParserBenchFragments())
    fragments.push_back(vexo::rtl::UTF8Encode(fragment));
  htmlSAXHandler sax = HtmlParserBenchSax();
  for (auto _ : state) {
    // One total runs through all parses of an iteration; the parser context is still created and
    // freed for each fragment.
    HtmlParserBenchSaxWork work;
    for (int32_t i = 0; i < kHtmlParserBenchFragmentParses; ++i)
      HtmlParserBenchLibxml2Parse(sax, work, fragments[i % fragments.size()]);
    benchmark::DoNotOptimize(work.Work);
  }
  state.SetItemsProcessed(state.iterations() * kHtmlParserBenchFragmentParses);
}
BENCHMARK(BM_Libxml2HtmlSaxFragments)->Unit(benchmark::kMillisecond);

// 10 MB of text (5 M UTF-16 units); with Escapes, about one unit in 40 needs a reference.
String HtmlParserBenchEncodeText(bool Escapes) {
  const String plain = u"Plain words, caf\u00E9 \u0416\u0438\u0437\u043D\u044C and \u4E2D\u6587 text. ";
  const String escaped = u"Fish & chips < 5\u00A0\u20AC \u2014 \"quoted\" > rest. ";
  const String& chunk = Escapes ? escaped : plain;
  String text;
  // Whole chunks are appended, so the text ends at or just past 5,242,880 units. The plain chunk
  // has 37 units: 141,700 copies give 5,242,900.
  while (text.size() < 5 * 1024 * 1024)
    text += chunk;
  return text;
}

void BM_HtmlEncodeNothingToEscape(benchmark::State& state) {
  String text = HtmlParserBenchEncodeText(false);
  // Read after the text is built, so that growing the string is left out of the count.
  // kAvgIterations then divides the difference by the number of iterations.
  const int64_t before = gHtmlBenchAllocations.load();
  for (auto _ : state) {
    // Handed back as it came: no copy, no allocation.
    text = vexo::HtmlEncode(std::move(text));
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(gHtmlBenchAllocations.load() - before), benchmark::Counter::kAvgIterations);
  // Reading text here is valid because each round moves the result back into it.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * sizeof(char16_t)));
}
BENCHMARK(BM_HtmlEncodeNothingToEscape)->Unit(benchmark::kMillisecond);

void BM_HtmlEncodeEscapes(benchmark::State& state) {
  // Passed as a const string, so every iteration encodes the same input. Feeding the result back,
  // as the benchmark above does, would change the work from round to round.
  const String text = HtmlParserBenchEncodeText(true);
  for (auto _ : state)
    benchmark::DoNotOptimize(vexo::HtmlEncode(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * sizeof(char16_t)));
}
BENCHMARK(BM_HtmlEncodeEscapes)->Unit(benchmark::kMillisecond);

}  // namespace
