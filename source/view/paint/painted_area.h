// The part of the document an element's painting covers, for repainting a box alone after a
// change that keeps the layout.
#pragma once

#include <optional>

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// Grows Area (or sets it, when it holds none) by the document rectangle that painting E, its
// content and its decorations may touch, the decorations reaching Reach pixels beyond the border
// box. False, leaving Area, when no rectangle of the document bounds it: E or an ancestor
// transformed (now, or when it was last painted) or a running box.
bool AddPaintedArea(TElement& E, float Reach, std::optional<rtl::TRectF>& Area);

}  // namespace vexo
