// The layer's side of injected faults.
#pragma once

#include "vexo/d2d/support.h"

namespace vexo::d2d {

// The injected result at `point` (using one of its times), S_OK when none is left.
HRESULT TakeFault(TFaultPoint point);

}  // namespace vexo::d2d
