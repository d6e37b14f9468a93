// The markup popup menu: the items of the page's "popup-menu" element nearest the click, added behind
// the host's own items each time the menu opens, their clicks run through the document's script
// adapter.
#include "controls/panel/while_alive.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/menu_item.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/view/element/element.h"
#include "vexo/view/resources/script_adapter.h"

namespace vexo {
namespace {

constexpr char16_t kPopupMenuTag[] = u"popup-menu";

// The items a panel added earlier: the tagged run at the end of the menu.
void RemovePanelItems(vcl::TPopupMenu& Menu) {
  vcl::TMenuItem& items = Menu.Items();
  while (items.Count() > 0 && items.Items(items.Count() - 1)->Tag() == kHtPanelMenuItemTag)
    items.Delete(items.Count() - 1);
}

// From E up, the first element with a direct "popup-menu" child; that child.
THtNode* NearestPopupMenu(TElement* E) {
  for (THtNode* node = E; node; node = node->Parent())
    if (THtNode* menu = node->NodebyName(kPopupMenuTag)) return menu;
  return nullptr;
}

}  // namespace

void THtPanel::PopupMenuPopup(rtl::TObject* Sender) {
  auto* menu = dynamic_cast<vcl::TPopupMenu*>(Sender);
  if (!menu) return;
  RemovePanelItems(*menu);
  fPopupMenuOrigin = nullptr;
  THtDocument* doc = Doc();
  if (!doc) return;
  const rtl::TPoint at = ScreenToClient(menu->PopupPoint());
  fPopupMenuOrigin = doc->GetElementAt(at.X, at.Y, u"*", u"");
  const THtNode* markup = NearestPopupMenu(fPopupMenuOrigin);
  if (!markup) return;
  const auto addItem = [menu](const String& Caption) {
    auto* item = new vcl::TMenuItem(menu->Owner());
    item->SetCaption(Caption);
    item->SetTag(kHtPanelMenuItemTag);
    menu->Items().Add(item);
    return item;
  };
  if (menu->Items().Count() > 0) addItem(u"-");
  for (int32_t i = 0; i < markup->Count(); ++i) {
    auto* element = dynamic_cast<TElement*>(markup->GetNode(i));
    if (!element || element->IsText()) continue;
    vcl::TMenuItem* item = addItem(element->GetAttribute(u"caption"));
    item->SetName(element->GetAttribute(u"name"));
    item->SetHint(element->GetAttribute(u"onclick"));
    if (!element->GetAttribute(u"imageindex").empty()) item->SetImageIndex(element->GetAttrI(u"imageindex"));
    item->OnClick = detail::WhileAlive(AliveToken(), [this](rtl::TObject* Sender) { MenuItemClick(Sender); });
  }
}

void THtPanel::MenuItemClick(rtl::TObject* Sender) {
  const auto* item = dynamic_cast<const vcl::TMenuItem*>(Sender);
  if (!item || item->Hint().empty() || !fPopupMenuOrigin || !Doc()) return;
  // The page's text goes to the adapter as every element event does: it runs only what the host
  // registered.
  if (THtScriptAdapter* adapter = Doc()->GetScriptAdapter())
    adapter->Run(fPopupMenuOrigin, u"click", item->Hint());
}

void THtPanel::ReleasePopupMenu() {
  vcl::TPopupMenu* menu = PopupMenu();
  if (!menu || menu != fBoundPopupMenu) return;
  menu->OnPopup = fPopupMenuSave;
  RemovePanelItems(*menu);
  fBoundPopupMenu = nullptr;
}

}  // namespace vexo
