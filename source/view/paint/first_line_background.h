// The background a block's ::first-line rules give its first line.
#pragma once

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// Fills the box of Block's first line in its first-line background colour: across the line's
// content, as high as the block's font reaches above and below the baseline, as an inline box
// wrapping the line would be. Flow is Block's own, its pen placed for painting.
void DrawFirstLineBackground(TElement& Block, TFlow& Flow);

}  // namespace vexo
