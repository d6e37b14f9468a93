// The open list of a TComboBox: a top-most pop-up of the combo's items, one under the other from
// the first one shown, the hot one drawn selected. A vertical bar scrolls the items beyond
// DropDownCount, as the wheel does, three to a notch.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/win/scroll_bars.h"

namespace vexo::vcl {

class TComboListWindow final : public TCustomControl {
 public:
  explicit TComboListWindow(TComboBox& Combo);

  bool Opened() const { return fOpened; }
  // Measures the items, places the window at the combo and shows it holding the pointer.
  void Open();
  // Hides the window and lets the pointer go; the combo's CloseUp runs.
  void Close();
  // Moves the hot item by Direction, scrolling it into view.
  void Step(int32_t Direction);
  // Picks the hot item, when there is one.
  void PickHot();
  int32_t HotIndex() const { return fHot; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  // WM_PAINT draws every row, whether or not anything is invalid.
  // WM_VSCROLL scrolls the rows.
  void WndProc(TMessage& Message) override;
  void Paint() override;
  bool DoMouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, rtl::TPoint MousePos) override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseDown(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  struct TRow {
    int32_t Index;
    rtl::TRect Rect;
  };

  // The rows from fTop, up to DropDownCount of them; answers their height.
  int32_t Layout(int32_t Width);
  void Place();
  int32_t IndexAt(int32_t X, int32_t Y) const;
  // The rows shown at once: DropDownCount, or fewer items.
  int32_t PageSize() const;
  // Item Top first, kept where a whole page shows; the window follows the rows' heights.
  void ScrollTo(int32_t Top);
  void Scroll(uint32_t Code, int32_t Position);
  void UpdateScrollBar();
  // A press at the client point (X, Y) on the bar, which lies outside the client area: the arrows
  // step, the track pages and the thumb is dragged. False when the point is not on the bar.
  bool PressOnBar(int32_t X, int32_t Y);
  // The thumb dragged to the client point's height.
  void DragThumb(int32_t Y);
  // The bar's parts in client coordinates.
  win::TScrollBarParts BarParts();
  void SetHot(int32_t Index);
  // Selects item Index, closes and runs the combo's Change.
  void Pick(int32_t Index);

  TComboBox& fCombo;
  std::vector<TRow> fRows;
  int32_t fTop = 0;
  int32_t fHot = -1;
  bool fOpened = false;
  // How far below the thumb's top the drag took it; -1 while no drag is on.
  int32_t fThumbGrab = -1;
};

}  // namespace vexo::vcl
