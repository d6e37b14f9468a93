// TComboBox: a text line with a drop-down list of items, free for typing unless the style is
// csDropDownList or owner-drawn. The list is a pop-up window of its own, made on the first drop-down
// and announced to the combo with WM_PARENTNOTIFY (WM_CREATE, its window in LParam); a procedure set
// on it with win::SetWindowProc sees each of its messages first. The owner-drawn styles have their
// edit line and list items measured and drawn through CN_MEASUREITEM and CN_DRAWITEM sent to the
// combo, which call MeasureItem and DrawItem.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/list_box.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

enum TComboBoxStyle : uint8_t { csDropDown, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// WParam true opens the list, false closes it.
constexpr uint32_t CB_SHOWDROPDOWN = 0x014F;
// Answers the list's width: the control's or the dropped width, the wider.
constexpr uint32_t CB_GETDROPPEDWIDTH = 0x015F;
// WParam: the least width of the open list; answers it.
constexpr uint32_t CB_SETDROPPEDWIDTH = 0x0160;

class TComboListWindow;

using TDrawItemEvent =
    std::function<void(TWinControl* Control, int32_t Index, const rtl::TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int32_t Index, int32_t& Height)>;

class VEXO_VCL_API TComboBox : public TWinControl {
  VEXO_CLASS(TComboBox)

 public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  TComboBoxStyle Style() const { return fStyle; }
  // An owner-drawn style takes the height of the edit line as MeasureItem(-1) gives it, + 6.
  void SetStyle(TComboBoxStyle Value);
  // How many items the open list shows at most.
  int32_t DropDownCount() const { return fDropDownCount; }
  void SetDropDownCount(int32_t Value) { fDropDownCount = Value; }
  rtl::TStringList& Items() { return fItems; }
  const rtl::TStringList& Items() const { return fItems; }
  // -1 for none; an index outside the items selects none. The text becomes the item's.
  int32_t ItemIndex() const { return fItemIndex; }
  void SetItemIndex(int32_t Value);
  const String& Text() const { return fText; }
  void SetText(const String& Value) { fText = Value; }
  TBevelKind BevelKind() const { return fBevelKind; }
  void SetBevelKind(TBevelKind Value) { fBevelKind = Value; }
  // The height of the list's items and, owner-drawn, proposed to MeasureItem: the font's + 2 until set.
  int32_t ItemHeight() const;
  void SetItemHeight(int32_t Value) { fItemHeight = Value; }

  // The list is open. Opening runs DropDown, then shows the list below the control (above it when
  // below would leave the screen), as wide as the control or CB_SETDROPPEDWIDTH's width, as high as
  // its items up to DropDownCount; it holds the pointer. The pointer's moves make the item under it
  // hot; a left release on an item selects it, closes the list and runs Change; Escape, a press
  // outside or DroppedDown false close it. Up and Down move the hot item, Enter picks it.
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  // The list's window; 0 before the first drop-down.
  win::HWND ListHandle() const;
  // The canvas DrawItem draws on: bound to the CN_DRAWITEM in hand, with the control's font.
  TCanvas& Canvas() { return fCanvas; }

  rtl::TNotifyEvent OnChange;
  rtl::TNotifyEvent OnDropDown;
  rtl::TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  // Before the list opens: OnDropDown.
  virtual void DropDown();
  // After it closed: OnCloseUp.
  virtual void CloseUp();
  // The user picked an item: OnChange.
  virtual void Change();
  // Item Index (-1: the edit line, state odComboBoxEdit) into Rect of Canvas: OnDrawItem, else the
  // item's text over the highlight when selected.
  virtual void DrawItem(int32_t Index, const rtl::TRect& Rect, TOwnerDrawState State);
  // Height may be changed from the proposed ItemHeight; Index -1 is the edit line. OnMeasureItem.
  virtual void MeasureItem(int32_t Index, int32_t& Height);
  // CN_DRAWITEM and CN_MEASUREITEM (DrawItem and MeasureItem), CB_SHOWDROPDOWN, CB_SETDROPPEDWIDTH,
  // CB_GETDROPPEDWIDTH.
  void WndProc(TMessage& Message) override;
  // A frame, the edit line (owner-drawn through CN_DRAWITEM with ODS_COMBOBOXEDIT, and ODS_FOCUS
  // while focused), the drop-down button at the right.
  void PaintWindow(TCanvas& Canvas) override;
  // A left press takes the focus and opens the list.
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  // Closed: Up and Down select the item before or after and run Change; Alt+Down opens the list.
  // Open: Up, Down, Enter and Escape work the list.
  void KeyDown(uint16_t& Key, rtl::TShiftState Shift) override;
  void FontChanged() override;

 private:
  friend class TComboListWindow;
  // The height of an item of the list, through CN_MEASUREITEM for csOwnerDrawVariable.
  int32_t ListItemHeight(int32_t Index);
  // Sends CN_DRAWITEM for an owner-drawn style, else DrawItem; on Canvas, at Rect.
  void DrawListItem(TCanvas& Canvas, int32_t Index, const rtl::TRect& Rect, uint32_t State);
  // The height of the control from its style and font.
  void FitHeight();
  bool OwnerDrawn() const { return fStyle == csOwnerDrawFixed || fStyle == csOwnerDrawVariable; }

  TComboBoxStyle fStyle = csDropDown;
  int32_t fDropDownCount = 8;
  rtl::TStringList fItems;
  int32_t fItemIndex = -1;
  String fText;
  TBevelKind fBevelKind = bkNone;
  int32_t fItemHeight = 0;
  int32_t fDroppedWidth = 0;
  TCanvas fCanvas;
  std::unique_ptr<TComboListWindow> fList;
};

}  // namespace vexo::vcl
