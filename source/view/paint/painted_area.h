// The part of the document an element's painting covers, for repainting a box alone after a
// change that keeps the layout.
#pragma once

#include <optional>

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// The document rectangle that painting E, its content and its decorations may touch, the
// decorations reaching Reach pixels beyond the border box; none when no rectangle of the document
// bounds it: E or an ancestor transformed (now, or when it was last painted) or a running box.
std::optional<rtl::TRectF> PaintedArea(TElement& E, float Reach);

}  // namespace vexo
