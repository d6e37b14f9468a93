// Drives the HTML tokenizer over arbitrary UTF-16 text to the end, in both modes, and checks that
// every token consumes text, that tokens are contiguous and that the stream ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_text.h"
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/core/html/html_tokenizer.h"

namespace {

void FuzzHtmlTokenizerRun(const vexo::String& Text, bool XMLMode, uint8_t AllowStringBits) {
  vexo::THTMLTokenizer t(Text);
  t.XMLMode = XMLMode;
  int32_t expectedStart = t.SP.Pos() - 1;
  size_t tokens = 0;
  try {
    for (;; ++tokens) {
      const bool allowString = (AllowStringBits >> (tokens % 8)) & 1;
      if (!t.NextToken(allowString)) break;
      if (t.Token.StartPos != expectedStart || t.Token.EndPos <= t.Token.StartPos) std::abort();
      if (t.Token.EndPos > static_cast<int32_t>(Text.size()) || tokens > Text.size()) std::abort();
      expectedStart = t.Token.EndPos;
    }
  } catch (const vexo::EHtmlParserException&) {
    if (!XMLMode) std::abort();
    return;
  }
  // A run of blanks that reaches the end gives false once; the next call finds the end.
  if (!t.Empty && (t.NextToken(true) || !t.Empty)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  const uint8_t flags = input.Flags;
  const vexo::String& text = input.Text;
  FuzzHtmlTokenizerRun(text, false, flags);
  FuzzHtmlTokenizerRun(text, true, flags);
  return 0;
}
