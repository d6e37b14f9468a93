// How far vertical-align lengths lift a block of a line above the line's baseline.
#pragma once

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// The shifts of B's element and of the inline elements around it inside Owner, in pixels; up is
// positive. Only a block that stands on the baseline (or sub, super) rises: one aligned with the
// line's top, bottom or middle ignores them.
float BaselineRise(const THtLineBlock& B, const TElement& Owner);

}  // namespace vexo
