// The published properties of the HTML combo boxes, described once at start-up.
#pragma once

namespace vexo::detail {

void RegisterComboProperties();

}  // namespace vexo::detail
