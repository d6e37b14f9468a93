// Text search over a laid-out page against ICU: FindText from the first text element, down, for a
// pattern that only the last post holds, with and without case. The peer searches the same text
// elements' texts with u_strFindFirst, lower-casing each text and the pattern with u_strToLower
// first when case is ignored: the work a host would do with ICU alone. The page is the generated
// news page, laid out 1000 pixels wide once.
#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

#include "generated_page.h"
#include "layout_document.h"
#include "vexo/view/document/document.h"
#include "vexo/view/text/text_element.h"

namespace {

// Only the last of the 6000 posts is "Story 5999".
const vexo::String kPattern = u"Story 5999 ";
const vexo::String kPatternOtherCase = u"STORY 5999 ";

struct TSearchPage {
  std::unique_ptr<vexo::THtDocument> Doc;
  vexo::TElement* FirstText = nullptr;
  std::vector<vexo::String> Texts;
};

const TSearchPage& Page() {
  static const TSearchPage page = [] {
    TSearchPage made;
    made.Doc = std::make_unique<vexo::THtDocument>();
    made.Doc->Parse(GeneratedNewsPageText(), vexo::heUTF8, 0);
    vexo::tests::LayOut(*made.Doc, 1000);
    for (vexo::TElement* e = made.Doc.get(); e; e = e->NextElement()) {
      if (!e->IsText()) continue;
      if (!made.FirstText) made.FirstText = e;
      made.Texts.push_back(static_cast<vexo::TTextElement*>(e)->Text());
    }
    return made;
  }();
  return page;
}

void FindOurs(benchmark::State& State, bool CaseSensitive) {
  const TSearchPage& page = Page();
  const vexo::String& pattern = CaseSensitive ? kPattern : kPatternOtherCase;
  int32_t position = 0;
  for (auto _ : State) {
    position = 1;
    benchmark::DoNotOptimize(page.Doc->FindText(pattern, position, page.FirstText, true, CaseSensitive));
  }
  if (position == 0) State.SkipWithError("not found");
  State.counters["texts"] = static_cast<double>(page.Texts.size());
}

// The index of the first text holding the pattern, -1 when none.
int64_t FindIcu(const std::vector<vexo::String>& Texts, const vexo::String& Pattern, bool CaseSensitive,
                std::vector<UChar>& Buffer) {
  UErrorCode status = U_ZERO_ERROR;
  std::vector<UChar> pattern(Pattern.size() * 3 + 1);
  const int32_t patternLength =
      CaseSensitive ? static_cast<int32_t>(Pattern.size())
                    : u_strToLower(pattern.data(), static_cast<int32_t>(pattern.size()), Pattern.data(),
                                   static_cast<int32_t>(Pattern.size()), "", &status);
  const UChar* wanted = CaseSensitive ? Pattern.data() : pattern.data();
  for (size_t i = 0; i < Texts.size(); ++i) {
    const UChar* text = Texts[i].data();
    auto length = static_cast<int32_t>(Texts[i].size());
    if (!CaseSensitive) {
      if (Buffer.size() < Texts[i].size() * 3 + 1) Buffer.resize(Texts[i].size() * 3 + 1);
      length = u_strToLower(Buffer.data(), static_cast<int32_t>(Buffer.size()), text, length, "", &status);
      text = Buffer.data();
    }
    if (u_strFindFirst(text, length, wanted, patternLength)) return static_cast<int64_t>(i);
  }
  return -1;
}

void FindWithIcu(benchmark::State& State, bool CaseSensitive) {
  const TSearchPage& page = Page();
  std::vector<UChar> buffer;
  int64_t found = -1;
  for (auto _ : State) {
    found = FindIcu(page.Texts, CaseSensitive ? kPattern : kPatternOtherCase, CaseSensitive, buffer);
    benchmark::DoNotOptimize(found);
  }
  if (found < 0) State.SkipWithError("not found");
}

BENCHMARK_CAPTURE(FindOurs, case, true)->Name("FindText/ours/case-sensitive")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindWithIcu, case, true)
    ->Name("FindText/icu/case-sensitive")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindOurs, nocase, false)
    ->Name("FindText/ours/ignoring-case")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindWithIcu, nocase, false)
    ->Name("FindText/icu/ignoring-case")
    ->Unit(benchmark::kMillisecond);

}  // namespace
