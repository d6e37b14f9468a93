// TMenuItem: an item of a menu, holding the items of its submenu. A caption of "-" makes a
// separator. Every change of the tree is told to the menu that holds it (TPopupMenu::MenuChanged).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/graphic.h"

namespace vexo::vcl {

class TMenuItem;
using TMenuMeasureItemEvent =
    std::function<void(rtl::TObject* Sender, TCanvas& ACanvas, int32_t& Width, int32_t& Height)>;
using TMenuDrawItemEvent =
    std::function<void(rtl::TObject* Sender, TCanvas& ACanvas, const rtl::TRect& ARect, bool Selected)>;

class VEXO_VCL_API TMenuItem : public TComponent {
  VEXO_CLASS(TMenuItem)

 public:
  explicit TMenuItem(TComponent* AOwner);
  // Leaves its parent item and frees the items it holds.
  ~TMenuItem() override;

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  // A separator: the caption "-".
  bool IsLine() const { return fCaption == u"-"; }
  const String& Hint() const { return fHint; }
  void SetHint(const String& Value) { fHint = Value; }
  intptr_t Tag() const { return fTag; }
  void SetTag(intptr_t Value) { fTag = Value; }
  // Of the menu's Images; -1 for none.
  int32_t ImageIndex() const { return fImageIndex; }
  void SetImageIndex(int32_t Value);
  // The glyph drawn left of the caption when the menu's Images has no image for the item; made
  // empty and Transparent on first use.
  TBitmap& Bitmap();
  bool HasBitmap() const { return fBitmap && !fBitmap->Empty(); }
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value);
  // Drawn with a check mark, or a dot for a radio item, in the room left of the caption when the
  // item shows no image.
  bool Checked() const { return fChecked; }
  // Checking a radio item unchecks the radio items of the same GroupIndex beside it.
  void SetChecked(bool Value);
  bool RadioItem() const { return fRadioItem; }
  void SetRadioItem(bool Value);
  uint8_t GroupIndex() const { return fGroupIndex; }
  void SetGroupIndex(uint8_t Value) { fGroupIndex = Value; }
  // A click checks a radio item and toggles any other before OnClick.
  bool AutoCheck() const { return fAutoCheck; }
  void SetAutoCheck(bool Value) { fAutoCheck = Value; }
  // The key that chooses the item in an open menu: the character "&" marks in the caption, upper
  // case; 0 without one.
  char16_t Accelerator() const;

  // The submenu's items; the item takes Item from any parent it had and frees it with itself.
  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  TMenuItem* Items(int32_t Index) const { return fItems.at(static_cast<size_t>(Index)); }
  TMenuItem* Parent() const { return fParent; }
  void Add(TMenuItem* Item);
  void Insert(int32_t Index, TMenuItem* Item);
  // Frees the item at Index.
  void Delete(int32_t Index);
  int32_t IndexOf(const TMenuItem* Item) const;

  // AutoCheck's check, then OnClick.
  virtual void Click();

  rtl::TNotifyEvent OnClick;
  // Asked for the item's size when set, or when the menu is owner-drawn.
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;

 private:
  friend class TPopupMenu;
  // Tells the menu at the root: Source changed, its submenu too when Rebuild.
  void Changed(TMenuItem* Source, bool Rebuild);
  void Detach(TMenuItem* Item);

  String fCaption;
  String fHint;
  intptr_t fTag = 0;
  int32_t fImageIndex = -1;
  std::unique_ptr<TBitmap> fBitmap;
  bool fEnabled = true;
  bool fVisible = true;
  bool fChecked = false;
  bool fRadioItem = false;
  bool fAutoCheck = false;
  uint8_t fGroupIndex = 0;
  std::vector<TMenuItem*> fItems;
  TMenuItem* fParent = nullptr;
  TPopupMenu* fMenu = nullptr;  // set on the root item only
};

}  // namespace vexo::vcl
