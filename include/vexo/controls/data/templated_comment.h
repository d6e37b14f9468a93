// TTemplatedComment: a comment that is a placeholder when its text is "#" and a name. While it is
// parsed it asks its document's OnGetParam for the name's value and inserts the value's nodes
// right after itself; the comment stays, never displayed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexo/core/html/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/forms/comment_element.h"

namespace vexo {

class VEXO_VIEW_API TTemplatedComment : public THtCommentElement {
  VEXO_CLASS_META(TTemplatedComment, TElementClass)

 public:
  TTemplatedComment();

  // Placeholders inside a value are filled too, at most kMaxNestedValues values deep and with at
  // most kMaxValueCharacters of value text under one outermost placeholder; past either limit a
  // placeholder stays a plain comment and OnGetParam is not asked. An empty value inserts nothing.
  void ParseAttributes(THtmlParser& HP) override;
  using THtmlNode::ParseAttributes;

  static constexpr int32_t kMaxNestedValues = 8;
  static constexpr size_t kMaxValueCharacters = size_t{16} << 20;
};

}  // namespace vexo
