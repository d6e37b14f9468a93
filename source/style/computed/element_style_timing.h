// Times of the transition and animation properties.
#pragma once

#include <cstdint>

#include "vexo/style/css/css_token.h"

namespace vexo {

// Whether T is a time: a number (milliseconds) or a dimension (seconds when its unit is s, else
// milliseconds).
bool StyleIsTime(const TCSSToken& T);
// T's time in whole milliseconds, rounded half to even and saturating.
int32_t StyleMilliseconds(const TCSSToken& T);

}  // namespace vexo
