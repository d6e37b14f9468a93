// TListBox: a list of items, one or several selected. An owner-drawn list (lbOwnerDrawVariable)
// asks MeasureItem for each item's height and DrawItem to paint it onto its canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawVariable };
// List box messages.
constexpr uint32_t LB_SETCURSEL = 0x0186;
constexpr uint32_t LB_SETITEMHEIGHT = 0x01A0;

// odComboBoxEdit: the edit line of a combo box, not an item of its list.
enum TOwnerDrawStateItem : uint8_t { odSelected, odFocused, odDisabled, odComboBoxEdit };
using TOwnerDrawState = rtl::TSet<TOwnerDrawStateItem, 4, uint8_t>;

class VEXO_VCL_API TListBox : public TWinControl {
  VEXO_CLASS(TListBox)

 public:
  explicit TListBox(TComponent* AOwner);

  TListBoxStyle Style() const { return fStyle; }
  void SetStyle(TListBoxStyle Value) { fStyle = Value; }
  rtl::TStringList& Items() { return fItems; }
  const rtl::TStringList& Items() const { return fItems; }
  // The focused item, -1 for none; setting it selects that item alone, through LB_SETCURSEL.
  int32_t ItemIndex() const { return fItemIndex; }
  void SetItemIndex(int32_t Value);
  bool MultiSelect() const { return fMultiSelect; }
  void SetMultiSelect(bool Value) { fMultiSelect = Value; }
  // False for an index outside the items.
  bool Selected(int32_t Index) const;
  void SetSelected(int32_t Index, bool Value);
  int32_t ItemHeight() const { return fItemHeight; }
  void SetItemHeight(int32_t Value) { fItemHeight = Value; }
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle Value) { fBorderStyle = Value; }
  TBevelKind BevelKind() const { return fBevelKind; }
  void SetBevelKind(TBevelKind Value) { fBevelKind = Value; }
  // The canvas of the paint in hand; null outside painting.
  TCanvas* Canvas() const { return fCanvas; }
  // The first item shown at the top; clamped to the items.
  int32_t TopIndex() const { return fTopIndex; }
  void SetTopIndex(int32_t Value);
  // Item Index's rectangle in client coordinates: the items from TopIndex stacked from the top,
  // each as high as MeasureItem makes it (ItemHeight unless owner-drawn variable), the client's
  // width; empty for an index outside the items.
  rtl::TRect ItemRect(int32_t Index);
  // The item at P: -1 above the items or outside the client; below the last one, -1 when Existing,
  // else the item count.
  int32_t ItemAtPos(rtl::TPoint P, bool Existing);

  // A left press selects the item under it, as a click of the user: in a multi-select list with
  // Ctrl it toggles the item, else the item is selected alone; then Click.
  rtl::TNotifyEvent OnClick;

  // Paints the items onto Canvas, each measured first, then the area below them.
  void PaintWindow(TCanvas& Canvas) override;

 protected:
  // OnClick.
  virtual void Click();
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  // Paints item Index into Rect of the canvas; nothing here.
  virtual void DrawItem(int32_t Index, const rtl::TRect& Rect, TOwnerDrawState State) {}
  // Height may be changed from the proposed ItemHeight.
  virtual void MeasureItem(int32_t Index, int32_t& Height) {}
  // Fills the area below the last item; answers whether the background is erased. Nothing here.
  virtual bool EraseBackground(const rtl::TRect& Rect) { return false; }
  // LB_SETCURSEL selects item WParam alone (none outside the items); LB_SETITEMHEIGHT sets
  // ItemHeight to LParam.
  void WndProc(TMessage& Message) override;

 private:
  // Item Index's height, through MeasureItem when owner-drawn variable.
  int32_t HeightOf(int32_t Index);

  TListBoxStyle fStyle = lbStandard;
  rtl::TStringList fItems;
  int32_t fItemIndex = -1;
  bool fMultiSelect = false;
  std::vector<bool> fSelected;
  int32_t fItemHeight = 13;
  TBorderStyle fBorderStyle = bsSingle;
  TBevelKind fBevelKind = bkNone;
  TCanvas* fCanvas = nullptr;
  int32_t fTopIndex = 0;
};

}  // namespace vexo::vcl
