// Where the "clip" rectangle of an absolutely positioned element lies: painting and hit testing
// both keep to it.
#pragma once

#include <optional>

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// The part of E that shows, in the space E's OuterRect and BorderRect are given in; none when E is
// not absolutely positioned or clips nothing. A rectangle whose sides cross is empty.
std::optional<rtl::TRectF> StyleClipRect(const TElement& E);

}  // namespace vexo
