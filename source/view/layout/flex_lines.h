// Breaking flex items into flex lines.
#pragma once

#include "view/layout/flex_model.h"

namespace vexo {

// The lines of Items in order: one line when not Wrap; else each line takes items while their
// outer hypothetical main sizes fit in Available, and at least one.
TFlexLines BreakFlexLines(const TFlexItems& Items, float Available, bool Wrap);

}  // namespace vexo
