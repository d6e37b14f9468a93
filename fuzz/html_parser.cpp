// Drives the HTML pull parser over arbitrary UTF-16 text to the end, in both modes, with and
// without charset handling, and checks what every item promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/html/html_parser_tables.h"
#include "fuzz_text.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/core/html/html_parser_exception.h"

namespace {

void FuzzHtmlParserCheckItem(const vexo::THtmlParser& Parser) {
  const bool element = Parser.TagType == vexo::htIdent;
  if (element && Parser.Tag.empty()) std::abort();
  if (!element && Parser.TagType != vexo::htScript && Parser.TagType != vexo::htStyle && !Parser.Tag.empty())
    std::abort();
  if (Parser.Attributes && (Parser.Attributes->Count() == 0 || Parser.IsCloseTag)) std::abort();
  if (!element && !Parser.TagClosed) std::abort();
}

void FuzzHtmlParserRun(const vexo::String& Text, bool XMLMode, uint8_t Flags) {
  vexo::THtmlParser parser(Text, XMLMode);
  parser.IgnoreMetaEncoding = Flags & 2;
  if (Flags & 4) parser.Encoding = vexo::heUTF8;
  // Re-decoding never lengthens the text beyond one unit per byte, and every item consumes text.
  const size_t limit = 2 * Text.size() + 2;
  size_t items = 0;
  try {
    while (parser.NextItem()) {
      FuzzHtmlParserCheckItem(parser);
      if (++items > limit) std::abort();
      if ((Flags & 8) && items % 5 == 0) parser.RepeatCurrent = true;
    }
  } catch (const vexo::EHtmlParserException&) {
    if (!XMLMode) std::abort();
    return;
  }
  if (parser.NextItem()) std::abort();
}

}  // namespace

// Every parser copies the process-wide name tries, which random names would soon fill to their
// default cap; a low cap keeps runs fast and reaches the capped path early.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vexo::SetHtGlobalNameLimit(64);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  const uint8_t flags = input.Flags;
  const vexo::String& text = input.Text;
  FuzzHtmlParserRun(text, false, flags);
  FuzzHtmlParserRun(text, true, flags);
  return 0;
}
