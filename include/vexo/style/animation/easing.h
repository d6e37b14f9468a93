// Easing curves of transitions and animations.
#pragma once

#include "vexo/core/export.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

// The value between StartValue and EndValue at time T of 100. The curves are quadratic or cubic:
// tmEase is a symmetric ease-in-out, not CSS's cubic-bezier. Computed in double and rounded once;
// for T in [0, 100] the result lies between the two values and both ends are exact.
VEXO_CORE_API float CalcEase(float StartValue, float EndValue, float T, TCSSTiming Timing);

}  // namespace vexo
