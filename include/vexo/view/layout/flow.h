// TFlow, the line layout of one container: the chain of its line blocks broken into lines. The
// flow does not own the blocks; each element owns its blocks in LineBlocks.
#pragma once

#include "vexo/rtl/object.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TFlow : public rtl::TObject {
 public:
  explicit TFlow(TElement* AContainer) : Owner(AContainer) {}
  TFlow(const TFlow&) = delete;
  TFlow& operator=(const TFlow&) = delete;

  // The container whose content the flow lays out; not owned.
  TElement* Owner;
};

}  // namespace vexo
