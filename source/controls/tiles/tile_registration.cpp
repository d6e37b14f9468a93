#include "controls/tiles/tile_registration.h"

#include "vexo/controls/tiles/metro_panel.h"
#include "vexo/rtl/typeregistry.h"

namespace vexo::detail {

// The items and events are set by hosts in code.
void RegisterTileProperties() {
  rtl::RegisterClassInfo<THtMetroPanel, THtPanel>(u"THtMetroPanel")
      .Property(u"ItemHeight", &THtMetroPanel::ItemHeight, &THtMetroPanel::SetItemHeight)
      .Property(u"ItemWidth", &THtMetroPanel::ItemWidth, &THtMetroPanel::SetItemWidth)
      .Property(u"CloseButtonIndex", &THtMetroPanel::CloseButtonIndex, &THtMetroPanel::SetCloseButtonIndex);
}

}  // namespace vexo::detail
