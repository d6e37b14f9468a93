// The element found at a document point by its line blocks, for drops and point queries.
#pragma once

#include <cstdint>

#include "vexo/view/element/element.h"
#include "vexo/view/layout/line_block.h"

namespace vexo {

// The element of the topmost block under the document point (X, Y) of Root's tree whose element
// has tag ATag ("*": any tag, "": text too) and style class AStyleClass ("": any); null when none.
inline TElement* ElementAtPoint(TElement& Root, int32_t X, int32_t Y, const String& ATag,
                                const String& AStyleClass) {
  THtLineBlock* block = nullptr;
  Root.GetLineBlockAt(static_cast<float>(X), static_cast<float>(Y), ATag, AStyleClass, block, false);
  return block ? block->E : nullptr;
}

}  // namespace vexo
