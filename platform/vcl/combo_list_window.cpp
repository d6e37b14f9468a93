#include "combo_list_window.h"

#include <algorithm>

#include "vexo/vcl/owner_draw.h"
#include "vexo/vcl/screen.h"
#include "vexo/win/input.h"
#include "vexo/win/paint.h"

namespace vexo::vcl {

TComboListWindow::TComboListWindow(TComboBox& Combo) : TCustomControl(nullptr), fCombo(Combo) {
  SetColor(clWindow);
}

void TComboListWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = win::WS_POPUP | win::WS_BORDER;
  Params.ExStyle = win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW | win::WS_EX_NOACTIVATE;
}

void TComboListWindow::Open() {
  const int32_t count = fCombo.Items().Count();
  fHot = fCombo.ItemIndex();
  fTop = std::clamp(fHot - fCombo.DropDownCount() + 1, 0, std::max(count - 1, 0));
  Place();
  fOpened = true;
  win::ShowWindow(Handle(), win::SW_SHOWNOACTIVATE);
  win::SetCapture(Handle());
  Invalidate();
}

void TComboListWindow::Close() {
  if (!fOpened) return;
  fOpened = false;
  if (HandleAllocated()) {
    if (win::GetCapture() == Handle()) win::ReleaseCapture();
    win::ShowWindow(Handle(), win::SW_HIDE);
  }
  fCombo.CloseUp();
}

int32_t TComboListWindow::Layout(int32_t Width) {
  fRows.clear();
  int32_t top = 0;
  const int32_t count = fCombo.Items().Count();
  for (int32_t i = fTop; i < count && i < fTop + fCombo.DropDownCount(); ++i) {
    const int32_t height = fCombo.ListItemHeight(i);
    fRows.push_back({i, {0, top, Width, top + height}});
    top += height;
  }
  return fRows.empty() ? fCombo.ItemHeight() : top;
}

void TComboListWindow::Place() {
  rtl::TRect combo;
  win::GetWindowRect(fCombo.Handle(), combo);
  SetBounds(combo.Left, combo.Bottom, 10, 10);
  HandleNeeded();
  const int32_t frameW = Width() - ClientWidth(), frameH = Height() - ClientHeight();
  const int32_t width = std::max(combo.Right - combo.Left, fCombo.fDroppedWidth);
  const int32_t height = Layout(width - frameW) + frameH;
  const rtl::TRect screen = Screen().WorkAreaRect();
  const int32_t top = combo.Bottom + height > screen.Bottom ? combo.Top - height : combo.Bottom;
  SetBounds(std::max(screen.Left, std::min(combo.Left, screen.Right - width)), top, width, height);
}

void TComboListWindow::WndProc(TMessage& Message) {
  if (Message.Msg == win::WM_PAINT && HandleAllocated()) win::InvalidateRect(Handle(), nullptr, false);
  TCustomControl::WndProc(Message);
}

void TComboListWindow::Paint() {
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(ClientRect());
  for (const TRow& row : fRows)
    fCombo.DrawListItem(Canvas(), row.Index, row.Rect, row.Index == fHot ? ODS_SELECTED | ODS_FOCUS : 0);
}

int32_t TComboListWindow::IndexAt(int32_t X, int32_t Y) const {
  if (X < 0 || X >= ClientWidth()) return -1;
  for (const TRow& row : fRows)
    if (Y >= row.Rect.Top && Y < row.Rect.Bottom) return row.Index;
  return -1;
}

void TComboListWindow::SetHot(int32_t Index) {
  if (Index == fHot) return;
  fHot = Index;
  Invalidate();
}

void TComboListWindow::MouseMove(rtl::TShiftState, int32_t X, int32_t Y) {
  if (const int32_t index = IndexAt(X, Y); index >= 0) SetHot(index);
}

void TComboListWindow::MouseDown(TMouseButton, rtl::TShiftState, int32_t X, int32_t Y) {
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) Close();
}

void TComboListWindow::MouseUp(TMouseButton Button, rtl::TShiftState, int32_t X, int32_t Y) {
  if (const int32_t index = IndexAt(X, Y); Button == mbLeft && index >= 0) {
    // Change may do anything to the combo: nothing of the list is touched after it.
    Pick(index);
    return;
  }
  // The release let the pointer go; an open list holds it until it closes.
  if (fOpened) win::SetCapture(Handle());
}

void TComboListWindow::Step(int32_t Direction) {
  const int32_t count = fCombo.Items().Count();
  if (count == 0) return;
  const int32_t hot = std::clamp(fHot < 0 ? 0 : fHot + Direction, 0, count - 1);
  const int32_t shown = std::min(fCombo.DropDownCount(), count);
  const int32_t top = std::clamp(fTop, hot - shown + 1, hot);
  if (top != fTop) {
    fTop = top;
    Place();
  }
  SetHot(hot);
}

void TComboListWindow::PickHot() {
  if (fHot >= 0) Pick(fHot);
}

void TComboListWindow::Pick(int32_t Index) {
  Close();
  fCombo.SetItemIndex(Index);
  fCombo.Invalidate();
  fCombo.Change();
}

}  // namespace vexo::vcl
