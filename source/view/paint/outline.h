// The outline: a line around an element's border box, drawn over the element's content.
#pragma once

#include "vexo/view/element/forward.h"

namespace vexo {

// E's outline, its offset away from the border box (the first line's box for an inline element), in
// the outline's colour or else the text colour; nothing without an outline style and width.
void DrawOutline(TElement& E);

}  // namespace vexo
