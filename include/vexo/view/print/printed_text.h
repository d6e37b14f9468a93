// The printed-text map: where each piece of text landed on the pages of a paged document.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"

namespace vexo {

struct THtTextRec {
  // The page, from 0.
  int32_t Page = 0;
  // Device rectangle on that page.
  rtl::TRect R{};
  // The text element drawn there; not owned.
  TElement* E = nullptr;
};

}  // namespace vexo
