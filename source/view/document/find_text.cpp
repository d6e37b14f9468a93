// Text search over the document's text elements, down or up, with or without case. A search up
// runs the forward search over the reversed pattern and texts and maps the positions back.
#include <algorithm>
#include <string_view>

#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

// The text as searched: lower-cased without case (rtl::AnsiLowerCase keeps every length, so a
// position still means the same character), reversed for a search up. Own itself when neither,
// else a view of Buffer.
std::u16string_view Searched(const String& Own, bool CaseSensitive, bool Down, String& Buffer) {
  if (CaseSensitive && Down) return Own;
  Buffer = CaseSensitive ? Own : rtl::AnsiLowerCase(Own);
  if (!Down) std::reverse(Buffer.begin(), Buffer.end());
  return Buffer;
}

// The 1-based offset a search starts from in a text of Length: TextPos down; up, the same place
// counted from the reversed text's start. 0 (finding nothing) outside 1..Length.
int32_t StartOffset(int64_t TextPos, int64_t Length, bool Down) {
  const int64_t offset = Down ? TextPos : Length - TextPos + 1;
  return offset >= 1 && offset <= Length ? static_cast<int32_t>(offset) : 0;
}

}  // namespace

TElement* THtDocument::FindText(const String& Text, int32_t& TextPos, TElement* StartElement, bool Down,
                                bool CaseSensitive) {
  if (!StartElement) return nullptr;
  String patternBuffer;
  const std::u16string_view pattern = Searched(Text, CaseSensitive, Down, patternBuffer);
  const auto patternLength = static_cast<int64_t>(pattern.size());
  String textBuffer;
  bool searched = false;
  for (TElement* e = StartElement; e; e = Down ? e->NextElement() : e->PreviousElement()) {
    // Text nodes are text elements: the only elements that answer IsText.
    if (!e->IsText()) continue;
    searched = true;
    const std::u16string_view text =
        Searched(static_cast<const TTextElement*>(e)->Text(), CaseSensitive, Down, textBuffer);
    const auto length = static_cast<int64_t>(text.size());
    const int32_t from = e == StartElement ? StartOffset(TextPos, length, Down) : 1;
    if (const int32_t found = rtl::Pos(pattern, text, from)) {
      TextPos = static_cast<int32_t>(Down ? found : length - found - patternLength + 2);
      return e;
    }
  }
  if (searched) TextPos = 0;
  return nullptr;
}

}  // namespace vexo
