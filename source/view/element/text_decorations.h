// How the underline and line-through of a box reach the text inside it.
#pragma once

#include "vexo/style/css/forward.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// After the cascade of E with the declarations WL: a box that declares a decoration draws it in its
// own text colour, which its descendants inherit; a float, an absolute box or an atomic inline
// (inline-block, inline-table, inline-flex) starts text of its own, so the decorations of its
// ancestors stop at its edge unless it declares them again.
void SettleTextDecorations(TElement& E, const TCSSWeightList& WL);

}  // namespace vexo
