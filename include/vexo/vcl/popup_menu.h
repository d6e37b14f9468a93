// TPopupMenu: the menu a control opens on a right click or WM_CONTEXTMENU: a top-most pop-up of
// its items that holds the pointer while open.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/menu_item.h"
#include "vexo/win/window.h"

namespace vexo::vcl {

class TMenuWindow;

class VEXO_VCL_API TPopupMenu : public TComponent {
  VEXO_CLASS(TPopupMenu)

 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // The root of the items; the menu shows its children.
  TMenuItem& Items() { return *fItems; }
  // Every item is measured and drawn by its OnMeasureItem and OnDrawItem.
  bool OwnerDraw() const { return fOwnerDraw; }
  void SetOwnerDraw(bool Value) { fOwnerDraw = Value; }
  // The images items name by ImageIndex, drawn left of their captions; forgotten when freed.
  TCustomImageList* Images() const { return fImages; }
  void SetImages(TCustomImageList* Value);

  // The component the menu was last opened for; null once that component is freed.
  TComponent* PopupComponent() const { return fPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  // Where the menu was last opened, on the screen.
  rtl::TPoint PopupPoint() const { return fPopupPoint; }
  // Runs OnPopup, then opens the menu with its top-left corner at (X, Y) on the screen: items
  // OnMeasureItem sizes (when OwnerDraw or the item has one), else the font's height + 8 high,
  // separators 8. The pointer is held: a release on an enabled item closes every open level, then
  // runs the item's Click; a press outside closes them all. An item with a submenu opens it right
  // of its row when the pointer is over it or on Right or Enter; Left and Escape close the level in
  // hand. Up and Down move the highlight over the enabled items, Enter clicks the highlighted one.
  virtual void Popup(int32_t X, int32_t Y);
  // The open menu's window; 0 while closed.
  win::HWND WindowHandle() const;
  // Closes the menu when open.
  void CloseMenu();

  rtl::TNotifyEvent OnPopup;

 protected:
  friend class TMenuItem;
  // The item tree changed at Source (its submenu too when Rebuild); an open menu is measured and
  // painted again.
  virtual void MenuChanged(rtl::TObject* Sender, TMenuItem* Source, bool Rebuild);
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TMenuWindow;
  TMenuItem* fItems;
  bool fOwnerDraw = false;
  TCustomImageList* fImages = nullptr;
  TComponent* fPopupComponent = nullptr;
  rtl::TPoint fPopupPoint;
  TMenuWindow* fWindow = nullptr;
};

}  // namespace vexo::vcl
