// A 10 MB page written back as HTML and saved as UTF-8, against libxml2 dumping the same page.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <filesystem>
#include <string>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace {

using vexo::String;

// About 10 MB of articles with links, attributes and lists.
const String& TenMegabytePage() {
  static const String page = [] {
    String html = u"<!DOCTYPE html><html lang=\"en\"><head><title>Archive</title></head><body>";
    for (int i = 0; html.size() < 10'000'000; ++i) {
      const String n = vexo::rtl::IntToStr(i);
      html +=
          u"<div class=\"post\" id=\"p" + n + u"\"><h2><a href=\"/posts/" + n + u"?ref=home\">Story " + n +
          u"</a></h2><p>Lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit, caf\u00e9 news.</p>"
          u"<ul><li>one</li><li>two</li></ul></div>";
    }
    return html + u"</body></html>";
  }();
  return page;
}

std::string TargetFile() {
  return (std::filesystem::temp_directory_path() / "vexo-bench-save.html").string();
}

void SaveHtml_ours(benchmark::State& state) {
  vexo::THtDocument doc;
  doc.Parse(TenMegabytePage(), vexo::heDefault, 0);
  const String file = vexo::rtl::UTF8Decode(TargetFile());
  // The save writes GetOuterHTML's text.
  for (auto _ : state)
    doc.SaveToFileUTF8(file);
  std::filesystem::remove(TargetFile());
}
BENCHMARK(SaveHtml_ours)->Name("SaveHtml/ours/10MB")->Unit(benchmark::kMillisecond);

// libxml2 writes its own tree of the same page to memory, then to the file.
void SaveHtml_libxml2(benchmark::State& state) {
  const std::string utf8 = vexo::rtl::UTF8Encode(TenMegabytePage());
  htmlDocPtr doc = htmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  for (auto _ : state) {
    xmlChar* text = nullptr;
    int size = 0;
    htmlDocDumpMemoryFormat(doc, &text, &size, 0);
    FILE* out = std::fopen(TargetFile().c_str(), "wb");
    std::fwrite(text, 1, static_cast<size_t>(size), out);
    std::fclose(out);
    xmlFree(text);
  }
  xmlFreeDoc(doc);
  std::filesystem::remove(TargetFile());
}
BENCHMARK(SaveHtml_libxml2)->Name("SaveHtml/libxml2/10MB")->Unit(benchmark::kMillisecond);

}  // namespace
