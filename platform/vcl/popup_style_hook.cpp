/*
 * Paints one row of a popup menu as a custom-drawn item, a separator line or styled text. DrawItem
 * first looks the row up through MenuItem, so an item's own handler takes precedence over the
 * built-in painting. A row whose index matches no item still gets the built-in painting from the
 * text, state and style passed in.
 */
#include "vexo/vcl/popup_style_hook.h"

#include "vexo/vcl/menu_item.h"
#include "vexo/vcl/style_services.h"

namespace vexo::vcl {

TMenuItem* TSysPopupStyleHook::MenuItem(int32_t Index) const {
  return Index >= 0 && static_cast<size_t>(Index) < fItems.size() ? fItems[static_cast<size_t>(Index)]
                                                                  : nullptr;
}

void TSysPopupStyleHook::DrawItem(TCanvas& Canvas, int32_t Index, const rtl::TRect& ItemRect,
                                  const String& ItemText, TSysPopupItemState State,
                                  TSysPopupItemStyle Style) {
  TMenuItem* item = MenuItem(Index);
  if (item && (fOwnerDraw || item->OnDrawItem)) {
    if (item->OnDrawItem) item->OnDrawItem(item, Canvas, ItemRect, State.Contains(isHot));
    return;
  }
  if (Style == isSeparator) {
    // The line is one pixel high: a row from 10 to 19 gives middle 14 and fills 14 to 15.
    const int32_t middle = (ItemRect.Top + ItemRect.Bottom) / 2;
    Canvas.Brush().SetColor(clBtnShadow);
    Canvas.FillRect({ItemRect.Left + 1, middle, ItemRect.Right - 1, middle + 1});
    return;
  }
  if (State.Contains(isHot)) {
    Canvas.Brush().SetColor(clHighlight);
    Canvas.FillRect(ItemRect);
  }
  // Disabled is tested before hot, so a disabled row under the highlight keeps its disabled text
  // colour.
  const TStyleFont font = State.Contains(isDisabled) ? sfPopupMenuItemTextDisabled
                          : State.Contains(isHot)    ? sfPopupMenuItemTextHot
                                                     : sfPopupMenuItemTextNormal;
  Canvas.Font().SetColor(StyleServices()->GetStyleFontColor(font));
  Canvas.Brush().SetStyle(bsClear);
  constexpr int32_t kTextLeft = 20;
  rtl::TRect text{ItemRect.Left + kTextLeft, ItemRect.Top, ItemRect.Right, ItemRect.Bottom};
  Canvas.TextRect(text, ItemText, DT_SINGLELINE | DT_VCENTER);
}

}  // namespace vexo::vcl
