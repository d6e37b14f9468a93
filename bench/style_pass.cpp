// The style pass: THtDocument::Parse (which builds the tree and then styles every element) against
// litehtml's document::createFromString (which parses and computes every element's style too) on
// the same pages: those of bench_pages.h and generated pages of 10,000 and 100,000 elements under
// 200 rules, plain and rich (with ::before and ::after, positioned boxes and transitions). RecalcStyles
// alone, on a document parsed once, is printed beside, and on chains of inline elements nested
// 10,000 and 100,000 deep (beyond what parsing builds), where each element's container lies past
// all of its ancestors.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_document_parse.h"
#include "bench_pages.h"
#include "litehtml_container.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/text/text_element.h"

namespace {

constexpr int kStylePassRules = 200;

// 200 rules of the kinds pages carry: classes, tags under classes, ids, children, pseudo-classes.
// Rich adds, on every tenth class, ::before and ::after content, positioned boxes and transitions.
std::string StylePassRules(bool Rich) {
  std::string css;
  for (int i = 0; i < kStylePassRules; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 5) {
      case 0:
        css += ".c" + n + " { color: #" + std::to_string(100000 + i) + "; margin: " + std::to_string(i % 7) +
               "px }\n";
        break;
      case 1:
        css += ".c" + n + " span { font-weight: bold; padding-left: 2px }\n";
        break;
      case 2:
        css += "#e" + n + " { background-color: #eeeeee }\n";
        break;
      case 3:
        css += "div.c" + n + " > p { line-height: 1.4; text-indent: 1em }\n";
        break;
      default:
        css += "li:first-child.c" + n + ", p:first-of-type { font-style: italic }\n";
        break;
    }
    if (Rich && i % 10 == 0)
      css += ".c" + n + "::before { content: \"[\" } .c" + n + "::after { content: \"]\" } .c" + n +
             " > p { position: relative; transition: all 0.2s } .c" + n + " b { position: absolute }\n";
  }
  return css;
}

// Sections of a div with a paragraph, a span and a short list: ten elements each.
std::string StylePassPage(int Elements, bool Rich) {
  std::string page = "<!DOCTYPE html><html><head><style>" + StylePassRules(Rich) + "</style></head><body>";
  for (int i = 0; i * 10 < Elements; ++i) {
    const std::string c = "c" + std::to_string(i % kStylePassRules);
    page += "<div class=\"" + c + "\" id=\"e" + std::to_string(i) + "\"><p>Text <span>" + std::to_string(i) +
            "</span> and <b>more</b></p><ul class=\"" + c + "\"><li class=\"" + c +
            "\">one</li><li>two</li></ul></div>";
  }
  return page + "</body></html>";
}

std::vector<TBenchPage> StylePassPages() {
  std::vector<TBenchPage> pages = BenchPages();
  pages.push_back({"generated-10000", StylePassPage(10000, false)});
  pages.push_back({"generated-100000", StylePassPage(100000, false)});
  pages.push_back({"generated-rich-10000", StylePassPage(10000, true)});
  pages.push_back({"generated-rich-100000", StylePassPage(100000, true)});
  return pages;
}

void StylePassLitehtml(benchmark::State& State, const TBenchPage& Page) {
  BenchLitehtmlContainer container;
  litehtml::context context;
  for (auto _ : State)
    benchmark::DoNotOptimize(litehtml::document::createFromString(Page.Bytes.c_str(), &container, &context));
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Page.Bytes.size()));
}

void StylePassRecalcStyles(benchmark::State& State, const TBenchPage& Page) {
  vexo::THtDocument document;
  document.Parse(vexo::rtl::UTF8Decode(Page.Bytes), vexo::heUTF8, 0);
  for (auto _ : State) {
    document.RecalcStyles();
    benchmark::DoNotOptimize(document.BodyElement);
  }
}

void StylePassInlineChain(benchmark::State& State) {
  vexo::THtDocument document;
  vexo::TElement* leaf = document.Body();
  for (int64_t i = 0; i < State.range(0); ++i) {
    leaf = leaf->AddChild(&vexo::TElement::StaticClass());
    leaf->SetTag(u"span");
  }
  leaf->AddChild(&vexo::TTextElement::StaticClass())->SetContent(u"deep");
  for (auto _ : State) {
    document.RecalcStyles();
    benchmark::DoNotOptimize(leaf->Container);
  }
}

bool StylePassRegister() {
  static const std::vector<TBenchPage> pages = StylePassPages();
  for (const TBenchPage& page : pages) {
    benchmark::RegisterBenchmark(("StylePass/ours/" + page.Name).c_str(), BenchDocumentParse, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StylePass/litehtml/" + page.Name).c_str(), StylePassLitehtml, page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StylePass/recalc/" + page.Name).c_str(), StylePassRecalcStyles, page)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("StylePass/inline-chain", StylePassInlineChain)
      ->Arg(10000)
      ->Arg(100000)
      ->Unit(benchmark::kMillisecond);
  return true;
}

const bool StylePassRegistered = StylePassRegister();

}  // namespace
