// What the tokenizer keeps of the raw text between a script's or a style's tags. Shared with the
// checks that compare a written tree with the one read back from it: writing keeps the body as
// it stands, so a second reading trims it once more.
#pragma once

#include <string_view>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/types.h"

namespace vexo {

inline constexpr std::u16string_view kHtmlCommentOpen = u"<!--";

// A body that begins with "<!--" loses its first four and last three characters (the "-->").
inline String HtmlRawBodyWithoutCommentMarks(String Body) {
  if (!Body.starts_with(kHtmlCommentOpen)) return Body;
  constexpr size_t kMarks = 4 + 3;
  if (Body.size() < kMarks) return String();
  return Body.substr(4, Body.size() - kMarks);
}

// A script body is trimmed, then loses its comment marks.
inline String HtmlScriptBodyAsRead(std::u16string_view Raw) {
  return HtmlRawBodyWithoutCommentMarks(rtl::Trim(Raw));
}

// A style body is kept as it stands unless it holds "<!--"; then it is read as a script body.
inline String HtmlStyleBodyAsRead(std::u16string_view Raw) {
  if (Raw.find(kHtmlCommentOpen) == std::u16string_view::npos) return String(Raw);
  return HtmlScriptBodyAsRead(Raw);
}

}  // namespace vexo
