// TCategoryButtons: categories of buttons stacked down the control, each category a caption bar
// with its buttons under it, one a row, ButtonHeight high and as wide as the control. The buttons
// are painted by DrawButton with their state; a click selects a button and tells OnButtonClicked,
// then the button's OnClick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/image_list.h"

namespace vexo::vcl {

class TCategoryButtons;
class TButtonCategory;

class VEXO_VCL_API TButtonItem : public rtl::TObject {
  VEXO_CLASS(TButtonItem)

 public:
  explicit TButtonItem(TButtonCategory& ACategory) : fCategory(ACategory) {}

  TButtonCategory& Category() const { return fCategory; }
  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  const String& Hint() const { return fHint; }
  void SetHint(const String& Value) { fHint = Value; }
  // Of the control's Images; -1 for none.
  int32_t ImageIndex() const { return fImageIndex; }
  void SetImageIndex(int32_t Value);

  rtl::TNotifyEvent OnClick;

 private:
  TButtonCategory& fCategory;
  String fCaption;
  String fHint;
  int32_t fImageIndex = -1;
};

class VEXO_VCL_API TButtonCategory : public rtl::TObject {
  VEXO_CLASS(TButtonCategory)

 public:
  explicit TButtonCategory(TCategoryButtons& AButtons) : fButtons(AButtons) {}

  TCategoryButtons& Buttons() const { return fButtons; }
  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  TButtonItem* Items(int32_t Index) const { return fItems.at(static_cast<size_t>(Index)).get(); }
  // A new button at the end.
  TButtonItem* Add();
  // rtl::EInvalidOperation outside the buttons; the control forgets the button first.
  void Delete(int32_t Index);

 private:
  TCategoryButtons& fButtons;
  String fCaption;
  std::vector<std::unique_ptr<TButtonItem>> fItems;
};

// The state a button is drawn in.
enum TButtonDrawStateItem : uint8_t { bdsSelected, bdsHot, bdsFocused, bdsDown };
using TButtonDrawState = rtl::TSet<TButtonDrawStateItem, 4, uint8_t>;

using TCatButtonEvent = std::function<void(rtl::TObject* Sender, TButtonItem* Button)>;

class VEXO_VCL_API TCategoryButtons : public TCustomControl {
  VEXO_CLASS(TCategoryButtons)

 public:
  // 185 x 150, window colour, takes the focus with Tab.
  explicit TCategoryButtons(TComponent* AOwner);
  ~TCategoryButtons() override;

  int32_t CategoryCount() const { return static_cast<int32_t>(fCategories.size()); }
  TButtonCategory* Categories(int32_t Index) const {
    return fCategories.at(static_cast<size_t>(Index)).get();
  }
  TButtonCategory* AddCategory();
  // rtl::EInvalidOperation outside the categories.
  void DeleteCategory(int32_t Index);

  // 24 until set.
  int32_t ButtonHeight() const { return fButtonHeight; }
  void SetButtonHeight(int32_t Value);
  // Forgotten when freed.
  TCustomImageList* Images() const { return fImages; }
  void SetImages(TCustomImageList* Value);
  // Null for none.
  TButtonItem* SelectedItem() const { return fSelected; }
  void SetSelectedItem(TButtonItem* Value);
  TButtonItem* HotButton() const { return fHot; }

  // A category's caption bar: the font's height + 6, across the control; categories follow each
  // other from the top, each bar followed by its buttons.
  rtl::TRect CategoryRect(const TButtonCategory& Category);
  rtl::TRect ButtonRect(const TButtonItem& Button);
  // Null where there is no button.
  TButtonItem* ButtonAt(rtl::TPoint P);

  TCatButtonEvent OnButtonClicked;

 protected:
  // The button in Rect of Canvas: the highlight when selected, a frame when hot, the image and
  // caption, the focus frame when focused.
  virtual void DrawButton(TButtonItem* Button, TCanvas& Canvas, const rtl::TRect& Rect,
                          TButtonDrawState State);
  // OnButtonClicked, then the button's OnClick.
  virtual void ButtonClicked(TButtonItem* Button);
  // The colour, the category bars and each button through DrawButton.
  void Paint() override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseDown(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseLeave() override;
  // Up and Down select the button before or after, Enter and Space click the selected one.
  void KeyDown(uint16_t& Key, rtl::TShiftState Shift) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TButtonCategory;
  // The button leaves: the selection, hot and pressed buttons forget it.
  void Forget(const TButtonItem* Button);
  int32_t CategoryBarHeight() const;
  // Every button in order, category after category.
  std::vector<TButtonItem*> AllButtons() const;
  void SetHot(TButtonItem* Value);

  std::vector<std::unique_ptr<TButtonCategory>> fCategories;
  int32_t fButtonHeight = 24;
  TCustomImageList* fImages = nullptr;
  TButtonItem* fSelected = nullptr;
  TButtonItem* fHot = nullptr;
  TButtonItem* fDown = nullptr;
};

}  // namespace vexo::vcl
