// The tile panel's published properties, registered once at start-up.
#pragma once

namespace vexo::detail {

void RegisterTileProperties();

}  // namespace vexo::detail
