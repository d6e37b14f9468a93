// TSVGReference: an element an SVG element names by id (a clip path, the target of a use), found
// below a scope element and kept until the document deletes some element.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TSVGReference {
 public:
  // What the id names once found: the found element itself, or another one near it.
  using TTarget = TElement* (*)(TElement& Found);

  // The element below Scope (Scope excluded) whose "id" is Id, passed through Target; null when
  // none is. The answer is looked up again when Scope or Id differ from the last call or the
  // document deleted an element since.
  TElement* Resolve(TElement& Scope, const String& Id, TTarget Target);

 private:
  TElement* fElement = nullptr;
  const TElement* fScope = nullptr;
  String fId;
  uint64_t fDeletions = 0;
  bool fValid = false;
};

// The element below Scope (Scope excluded) whose "id" is Id, in document order; null for an empty Id.
VEXO_VIEW_API TElement* HtFindElementBelow(TElement& Scope, const String& Id);

}  // namespace vexo
