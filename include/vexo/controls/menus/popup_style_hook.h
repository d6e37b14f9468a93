// THtPopupStyleHook: the style hook of popup menus. An item of an HTML popup menu takes the style's
// popup item text colour for its state before it is drawn; other menus are drawn as the style draws
// them.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/vcl/popup_style_hook.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtPopupStyleHook : public vcl::TSysPopupStyleHook {
 public:
  using vcl::TSysPopupStyleHook::TSysPopupStyleHook;

  void DrawItem(vcl::TCanvas& Canvas, int32_t Index, const rtl::TRect& ItemRect, const String& ItemText,
                vcl::TSysPopupItemState State, vcl::TSysPopupItemStyle Style) override;
};

}  // namespace vexo
