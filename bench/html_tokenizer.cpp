// HTML tokenizer throughput against libxml2's HTML parser in SAX mode with empty callbacks (both
// tokenize and decode references without building a tree), and the start-up of the HTML tables.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <string>

#include "core/base/interned_name.h"
#include "core/html/html_parser_tables.h"
#include "core/html/html_shared_names.h"
#include "generated_page.h"
#include "vexo/core/html/html_entities.h"
#include "vexo/core/html/html_name_list.h"
#include "vexo/core/html/html_tokenizer.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace {

using vexo::String;

// The tokenizer as the pull parser drives it: reading the process-wide tag names.
void BM_HtmlTokenizerPage(benchmark::State& state) {
  const String& page = GeneratedNewsPageText();
  for (auto _ : state) {
    vexo::THtNameList tags(vexo::HtGlobalTagList);
    vexo::THTMLTokenizer t(page);
    t.TagList = &tags;
    int64_t tokens = 0;
    while (t.NextToken(true))
      ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GeneratedNewsPageBytes().size()));
}
BENCHMARK(BM_HtmlTokenizerPage)->Unit(benchmark::kMillisecond);

void HtmlBenchStartElement(void*, const xmlChar*, const xmlChar**) {}
void HtmlBenchEndElement(void*, const xmlChar*) {}
void HtmlBenchCharacters(void*, const xmlChar*, int) {}
void HtmlBenchComment(void*, const xmlChar*) {}
void HtmlBenchProcessingInstruction(void*, const xmlChar*, const xmlChar*) {}

void BM_Libxml2HtmlSaxPage(benchmark::State& state) {
  const std::string& bytes = GeneratedNewsPageBytes();
  htmlSAXHandler sax{};
  sax.startElement = HtmlBenchStartElement;
  sax.endElement = HtmlBenchEndElement;
  sax.characters = HtmlBenchCharacters;
  sax.ignorableWhitespace = HtmlBenchCharacters;
  sax.cdataBlock = HtmlBenchCharacters;
  sax.comment = HtmlBenchComment;
  sax.processingInstruction = HtmlBenchProcessingInstruction;
  for (auto _ : state) {
    htmlParserCtxtPtr ctxt =
        htmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    htmlCtxtUseOptions(ctxt, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    htmlParseChunk(ctxt, bytes.data(), static_cast<int>(bytes.size()), 1);
    htmlFreeParserCtxt(ctxt);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Libxml2HtmlSaxPage)->Unit(benchmark::kMillisecond);

// What the core's start-up builds for the HTML side: both entity dictionaries and the two name
// sets with their seeds.
void BM_HtmlTablesStartUp(benchmark::State& state) {
  for (auto _ : state) {
    vexo::THtEntityDictionary entities;
    vexo::THtEntityReverseDictionary reverse(entities.Rows());
    vexo::THtSharedNames tags;
    vexo::THtSharedNames attributes;
    for (const String seed : {u"*", u"style"})
      tags.Add(seed);
    benchmark::DoNotOptimize(reverse.Count());
  }
}
BENCHMARK(BM_HtmlTablesStartUp)->Unit(benchmark::kMicrosecond);

}  // namespace
