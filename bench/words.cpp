// Words of a laid-out page against ICU's word break iterator: every element with an own flow walks
// its words of letters (GetFirstWord, GetNextSiblingWord), and the spell-check pass runs on each
// with a handler that accepts every word. The peer segments the same elements' texts (their
// flows' text blocks joined) with ICU's word break iterator in the root locale and counts the
// segments of letters. The page is the generated news page, laid out 1000 pixels wide once.
#include <benchmark/benchmark.h>
#include <unicode/ubrk.h>

#include <memory>
#include <vector>

#include "generated_page.h"
#include "layout_document.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/word.h"

namespace {

struct TWordsPage {
  std::unique_ptr<vexo::THtDocument> Doc;
  // The elements with an own flow, and the text of each flow's text blocks.
  std::vector<vexo::TElement*> Flows;
  std::vector<vexo::String> Texts;
};

const TWordsPage& Page() {
  static const TWordsPage page = [] {
    TWordsPage made;
    made.Doc = std::make_unique<vexo::THtDocument>();
    made.Doc->Parse(GeneratedNewsPageText(), vexo::heUTF8, 0);
    vexo::tests::LayOut(*made.Doc, 1000);
    for (vexo::TElement* e = made.Doc.get(); e; e = e->NextElement()) {
      if (!e->SelfFlow) continue;
      vexo::String text;
      for (const vexo::THtLineBlock* B = e->SelfFlow->FirstBlock; B; B = B->NextBlock())
        if (B->IsText()) text += B->Text();
      made.Flows.push_back(e);
      made.Texts.push_back(std::move(text));
    }
    return made;
  }();
  return page;
}

void WordsOurs(benchmark::State& State) {
  const TWordsPage& page = Page();
  int64_t words = 0;
  for (auto _ : State) {
    words = 0;
    for (vexo::TElement* e : page.Flows) {
      vexo::THtWord W;
      for (bool found = e->GetFirstWord(W); found; found = e->GetNextSiblingWord(W, true))
        ++words;
    }
    benchmark::DoNotOptimize(words);
  }
  State.counters["words"] = static_cast<double>(words);
  int64_t blocks = 0;
  for (vexo::TElement* e : page.Flows)
    for (const vexo::THtLineBlock* B = e->SelfFlow->FirstBlock; B; B = B->NextBlock())
      ++blocks;
  State.counters["blocks"] = static_cast<double>(blocks);
  State.counters["flows"] = static_cast<double>(page.Flows.size());
}

void SpellCheckOurs(benchmark::State& State) {
  const TWordsPage& page = Page();
  int64_t asked = 0;
  page.Doc->OnSpellCheck = [&asked](vexo::TElement*, const vexo::String&) {
    ++asked;
    return true;
  };
  for (auto _ : State) {
    asked = 0;
    for (vexo::TElement* e : page.Flows)
      e->ProcessSpellcheck();
    benchmark::DoNotOptimize(asked);
  }
  page.Doc->OnSpellCheck = nullptr;
  State.counters["words"] = static_cast<double>(asked);
}

void WordsIcu(benchmark::State& State) {
  const TWordsPage& page = Page();
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> iterator(
      ubrk_open(UBRK_WORD, "", nullptr, 0, &status), &ubrk_close);
  if (U_FAILURE(status)) return State.SkipWithError("no word break iterator");
  int64_t words = 0;
  for (auto _ : State) {
    words = 0;
    for (const vexo::String& text : page.Texts) {
      ubrk_setText(iterator.get(), text.data(), static_cast<int32_t>(text.size()), &status);
      for (int32_t end = ubrk_next(iterator.get()); end != UBRK_DONE; end = ubrk_next(iterator.get())) {
        const int32_t rule = ubrk_getRuleStatus(iterator.get());
        words += rule >= UBRK_WORD_LETTER && rule < UBRK_WORD_LETTER_LIMIT;
      }
    }
    benchmark::DoNotOptimize(words);
  }
  State.counters["words"] = static_cast<double>(words);
}

BENCHMARK(WordsOurs)->Name("Words/ours/news-walk")->Unit(benchmark::kMillisecond);
BENCHMARK(WordsIcu)->Name("Words/icu/news-walk")->Unit(benchmark::kMillisecond);
BENCHMARK(SpellCheckOurs)->Name("Words/ours/news-spellcheck")->Unit(benchmark::kMillisecond);
BENCHMARK(WordsIcu)->Name("Words/icu/news-spellcheck")->Unit(benchmark::kMillisecond);

}  // namespace
