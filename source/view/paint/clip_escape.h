// Which overflow clips an absolutely positioned box escapes. A box that hides its overflow clips
// only the content whose containing block it is or contains: an absolutely positioned descendant
// placed against a box further out shows beyond it.
#pragma once

#include <vector>

#include "vexo/view/element/forward.h"

namespace vexo {

// The outermost box between E and its containing block that clips its overflow; that box paints
// E after lifting its clip. Null for a box in flow or one that no clip between it and its
// containing block reaches.
const TElement* ClipEscapedBy(const TElement& E);

// The out-of-flow descendants whose escaped clip is Clipper's, in document order.
std::vector<TElement*> ClipEscapesOf(const TElement& Clipper);

}  // namespace vexo
