// Splits arbitrary UTF-16 into text runs: the runs cover the text in order without gaps, none is
// empty, none starts with the low half of a surrogate pair, and only the splitter's flags are set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_text.h"
#include "vexo/rtl/characters.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/text_runs.h"

namespace {

using namespace vexo;

void FuzzRunsCheck(bool Holds) {
  if (!Holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText Input;
  if (!FuzzTextFrom(Data, Size, Input)) return 0;
  const String& s = Input.Text;
  THtTextRuns Runs;
  THtCanvas::StaticClass().SplitString(s, Runs, nullptr);
  THtTextRunFlags Splitter{trfSpace, trfBlank, trfBreakBefore, trfBreakAfter, trfLineBreak};
  int64_t Next = 1;
  for (int32_t i = 0; i < Runs.Count(); ++i) {
    const THtTextRun& Run = *Runs.GetRun(i);
    FuzzRunsCheck(Run.Start == Next);
    FuzzRunsCheck(Run.Count > 0);
    const size_t At = static_cast<size_t>(Run.Start - 1);
    FuzzRunsCheck(At == 0 || !(rtl::IsLowSurrogate(s[At]) && rtl::IsHighSurrogate(s[At - 1])));
    FuzzRunsCheck((Run.Flags - Splitter) == THtTextRunFlags{});
    Next += Run.Count;
  }
  FuzzRunsCheck(Next == static_cast<int64_t>(s.size()) + 1);
  return 0;
}
