// The controls' one start-up routine, called once by the view library's after the back-ends.
#pragma once

namespace vexo::detail {

void InitializeControls();

}  // namespace vexo::detail
