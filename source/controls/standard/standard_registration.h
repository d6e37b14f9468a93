// The published properties of the standard HTML controls, described once at start-up.
#pragma once

namespace vexo::detail {

void RegisterStandardControlProperties();

}  // namespace vexo::detail
