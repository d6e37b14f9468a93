// TCSSStyleSheet: the rules of one style sheet and the matching of selectors against elements.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/forward.h"
#include "vexo/style/node/forward.h"

namespace vexo {

class VEXO_CORE_API TCSSStyleSheet : public rtl::TObject {
 public:
  // Whether the whole selector S (its rightmost compound) matches E. Requested names the
  // pseudo-element being styled (pcBefore, pcAfter, pcFirstLetter) or is empty; it is joined to
  // every node's own state. Nodes without a tag (the document node) are never matched on the
  // way leftwards. A left part that failed up to the root is never retried higher up, so no
  // selector backtracks exponentially, and the walk needs no stack frame per tree level.
  static bool TestElement(const TStyledHTMLNode& E, const TCSSSelector& S, TCSSPseudo Requested = {});
};

}  // namespace vexo
