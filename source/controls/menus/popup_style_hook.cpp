/*
 * Gives the items of HTML popup menus the style's text colours when menus are drawn themed. The
 * hook is registered for the general popup menu class, so DrawItem first finds out whose item it
 * has, by climbing to the root item and testing its owner. Items of other menus go to the base
 * drawing with the canvas font untouched.
 */
#include "vexo/controls/menus/popup_style_hook.h"

#include <memory>

#include "controls/menus/menus_registration.h"
#include "vexo/controls/menus/popup_menu.h"
#include "vexo/vcl/menu_item.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/vcl/style_hooks.h"
#include "vexo/vcl/style_services.h"

namespace vexo {
namespace {

// The HTML menu Item belongs to; null for another menu's item.
THtPopupMenu* HtMenuOf(const vcl::TMenuItem* Item) {
  if (!Item) return nullptr;
  // A submenu's item has another item as its parent, so the owner is asked of the topmost one
  // only.
  while (Item->Parent())
    Item = Item->Parent();
  return dynamic_cast<THtPopupMenu*>(Item->Owner());
}

}  // namespace

void THtPopupStyleHook::DrawItem(vcl::TCanvas& Canvas, int32_t Index, const rtl::TRect& ItemRect,
                                 const String& ItemText, vcl::TSysPopupItemState State,
                                 vcl::TSysPopupItemStyle Style) {
  if (THtPopupMenu* menu = HtMenuOf(MenuItem(Index))) {
    menu->fThemed = true;
    vcl::TStyleFont font = vcl::sfPopupMenuItemTextNormal;
    if (State.Contains(vcl::isHot)) font = vcl::sfPopupMenuItemTextHot;
    // Tested after hot, so an item that is both takes the disabled colour.
    if (State.Contains(vcl::isDisabled)) font = vcl::sfPopupMenuItemTextDisabled;
    Canvas.Font().SetColor(vcl::StyleServices()->GetStyleFontColor(font));
  }
  vcl::TSysPopupStyleHook::DrawItem(Canvas, Index, ItemRect, ItemText, State, Style);
}

}  // namespace vexo

namespace vexo::detail {

void RegisterPopupStyleHook() {
  vcl::RegisterStyleHook(&vcl::TPopupMenu::StaticClass(), [](vcl::TWinControl* Control) {
    return std::make_unique<THtPopupStyleHook>(Control);
  });
}

}  // namespace vexo::detail
