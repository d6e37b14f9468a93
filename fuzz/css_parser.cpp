// Drives the CSS reader over arbitrary text: tokens to the end (contiguous, each consuming text),
// every rule, every value read as colours, and every declaration written as text and read back as
// the same declaration. Reading CSS never raises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_text.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/css/css_tokenizer.h"
#include "vexo/style/css/css_value_text.h"

namespace {

using namespace vexo;

void FuzzCSSTokens(const String& Text) {
  TCSSTokenizer t(Text, true);
  int32_t next = t.SP->Pos();
  while (true) {
    const bool more = t.NextToken();
    if (t.Empty) break;
    if (t.Token.StartPos != next || t.Token.EndPos < t.Token.StartPos) std::abort();
    if (t.Token.EndPos > static_cast<int32_t>(Text.size()) || t.Token.CType == ctUnknown) std::abort();
    next = t.Token.EndPos + 1;
    if (!more && (t.NextToken() || !t.Empty)) std::abort();
  }
  if (next != static_cast<int32_t>(Text.size()) + 1) std::abort();
}

bool FuzzSameTokens(const TCSSTokens& A, const TCSSTokens& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    if (A[i].CType != B[i].CType || A[i].Name != B[i].Name || A[i].Slot != B[i].Slot) return false;
  }
  return true;
}

// A declaration that the end of the text cut off (a quoted URL without its ")", a lone backslash)
// cannot be written back whole; every other one reads back as itself.
void FuzzRoundTrip(const TCSSValue& V, size_t TextLength) {
  if (V.Value.back().EndPos >= static_cast<int32_t>(TextLength)) return;
  TCSSParser again(u"p{" + CSSValuetoString(V) + u"}", true);
  if (!again.NextSection() || again.Section->Values.size() != 1) std::abort();
  const TCSSValue& W = again.Section->Values[0];
  if (W.Name != V.Name || W.Important != V.Important || !FuzzSameTokens(W.Value, V.Value)) std::abort();
}

void FuzzCSSSheet(const String& Text) {
  TCSSParser parser(Text, true);
  while (parser.NextSection()) {
    for (const TCSSValue& v : parser.Section->Values) {
      TCSSTokenSequence ts;
      for (ts.Init(v.Value); !ts.Eof; ts.Next()) {
        uint32_t color = 0;
        ts.ReadColor(color);
      }
      FuzzRoundTrip(v, Text.size());
    }
  }
  TCSSParser values(Text, true);
  values.ParseValue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  try {
    FuzzCSSTokens(input.Text);
    FuzzCSSSheet(input.Text);
  } catch (...) {
    std::abort();
  }
  return 0;
}
