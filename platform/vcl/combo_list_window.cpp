/*
 * Runs the open list of a combo box as a pop-up window that holds the mouse capture, so presses
 * and moves outside its client area reach it too. Open chooses the first shown row and places the
 * window, and Layout turns that row into the rectangles that painting and hit testing both read.
 * Wheel, bar and Step all scroll through ScrollTo, which lays the rows out again. A choice goes
 * through Pick, which closes the list before the combo hears of the change.
 */
#include "combo_list_window.h"

#include <algorithm>

#include "vexo/vcl/owner_draw.h"
#include "vexo/vcl/screen.h"
#include "vexo/win/input.h"
#include "vexo/win/paint.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kRowsPerNotch = 3;
constexpr int32_t kWheelDelta = 120;

// Right and bottom edges count as outside, so a point on the border of two touching parts belongs
// to one of them.
bool Contains(const rtl::TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

}  // namespace

TComboListWindow::TComboListWindow(TComboBox& Combo) : TCustomControl(nullptr), fCombo(Combo) {
  SetColor(clWindow);
}

void TComboListWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = win::WS_POPUP | win::WS_BORDER | win::WS_VSCROLL;
  // WS_EX_NOACTIVATE keeps a click on the list from activating it, so the window being worked in
  // stays active.
  Params.ExStyle = win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW | win::WS_EX_NOACTIVATE;
}

void TComboListWindow::Open() {
  const int32_t count = fCombo.Items().Count();
  fHot = fCombo.ItemIndex();
  // Makes the selected item the last row of the page where it can: with 20 items, a page of 8 and
  // item 10 selected, the top is 3 and rows 3 to 10 show. Item 2, or no selection (-1), gives a
  // negative top that is raised to 0.
  fTop = std::clamp(fHot - PageSize() + 1, 0, std::max(count - PageSize(), 0));
  Place();
  fOpened = true;
  win::ShowWindow(Handle(), win::SW_SHOWNOACTIVATE);
  // With the capture held, a press outside the list arrives at MouseDown, which closes it.
  win::SetCapture(Handle());
  Invalidate();
}

void TComboListWindow::Close() {
  // The flag is cleared before anything else is called, so a nested Close returns here and CloseUp
  // runs once per opening.
  if (!fOpened) return;
  fOpened = false;
  fThumbGrab = -1;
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
  // An empty list still takes the height of one row, so the window does not shrink to its frame.
  return fRows.empty() ? fCombo.ItemHeight() : top;
}

void TComboListWindow::Place() {
  rtl::TRect combo;
  win::GetWindowRect(fCombo.Handle(), combo);
  // Large enough for the frame and the bar to be measured.
  SetBounds(combo.Left, combo.Bottom, 100, 100);
  HandleNeeded();
  // The bar's range decides whether the bar takes up width, so it is set before the frame is
  // measured.
  UpdateScrollBar();
  const int32_t frameW = Width() - ClientWidth(), frameH = Height() - ClientHeight();
  const int32_t width = std::max(combo.Right - combo.Left, fCombo.fDroppedWidth);
  const int32_t height = Layout(width - frameW) + frameH;
  const rtl::TRect screen = Screen().WorkAreaRect();
  // A list that would pass the bottom of the work area opens above the combo: bottom 1000 plus
  // height 200 passes 1080, so the top becomes the combo's top less 200.
  const int32_t top = combo.Bottom + height > screen.Bottom ? combo.Top - height : combo.Bottom;
  // The left bound is applied last: a list wider than the work area starts at its left edge.
  SetBounds(std::max(screen.Left, std::min(combo.Left, screen.Right - width)), top, width, height);
}

void TComboListWindow::UpdateScrollBar() {
  win::TScrollInfo info;
  info.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
  // nMax is the last item, not the count. With 20 items and a page of 8 the bar's last position is
  // 19 - 8 + 1 = 12, the same limit ScrollTo keeps.
  info.nMax = fCombo.Items().Count() - 1;
  info.nPage = static_cast<uint32_t>(PageSize());
  info.nPos = fTop;
  win::SetScrollInfo(Handle(), win::SB_VERT, info, true);
}

int32_t TComboListWindow::PageSize() const {
  return std::min(fCombo.DropDownCount(), fCombo.Items().Count());
}

void TComboListWindow::ScrollTo(int32_t Top) {
  // Callers may pass a top outside the list, as a page up from the first rows does; it is brought
  // into range here.
  Top = std::clamp(Top, 0, std::max(fCombo.Items().Count() - PageSize(), 0));
  if (Top == fTop) return;
  fTop = Top;
  // Rows can differ in height, so a new top may change the window's height and with it the side of
  // the combo it opens on.
  Place();
  Invalidate();
}

void TComboListWindow::Scroll(uint32_t Code, int32_t Position) {
  switch (Code) {
    case win::SB_LINEUP:
      return ScrollTo(fTop - 1);
    case win::SB_LINEDOWN:
      return ScrollTo(fTop + 1);
    case win::SB_PAGEUP:
      return ScrollTo(fTop - PageSize());
    case win::SB_PAGEDOWN:
      return ScrollTo(fTop + PageSize());
    case win::SB_THUMBTRACK:
    case win::SB_THUMBPOSITION:
      return ScrollTo(Position);
    case win::SB_TOP:
      return ScrollTo(0);
    case win::SB_BOTTOM:
      // The count lies past the last valid top; ScrollTo lowers it to the last full page.
      return ScrollTo(fCombo.Items().Count());
    default:
      break;
  }
}

win::TScrollBarParts TComboListWindow::BarParts() {
  win::TScrollBarParts parts;
  win::GetScrollBarParts(Handle(), win::SB_VERT, parts);
  rtl::TRect window;
  win::GetWindowRect(Handle(), window);
  const rtl::TPoint client = ClientToScreen({0, 0});
  // The shift from window to client coordinates: with the window at 100 and its client area
  // starting at 101, dx is -1.
  const int32_t dx = window.Left - client.X, dy = window.Top - client.Y;
  for (rtl::TRect* r : {&parts.Bar, &parts.FirstArrow, &parts.SecondArrow, &parts.Thumb})
    *r = {r->Left + dx, r->Top + dy, r->Right + dx, r->Bottom + dy};
  return parts;
}

// While the list holds the capture, presses on the bar come as client mouse messages, so the bar's
// work is done by hand. A press on the thumb just records the grab; MouseMove then drags it until
// the left button is released.
bool TComboListWindow::PressOnBar(int32_t X, int32_t Y) {
  const win::TScrollBarParts parts = BarParts();
  if (!Contains(parts.Bar, X, Y)) return false;
  if (Contains(parts.FirstArrow, X, Y))
    Scroll(win::SB_LINEUP, 0);
  else if (Contains(parts.SecondArrow, X, Y))
    Scroll(win::SB_LINEDOWN, 0);
  else if (Contains(parts.Thumb, X, Y))
    fThumbGrab = Y - parts.Thumb.Top;
  else
    Scroll(Y < parts.Thumb.Top ? win::SB_PAGEUP : win::SB_PAGEDOWN, 0);
  return true;
}

void TComboListWindow::DragThumb(int32_t Y) {
  const win::TScrollBarParts parts = BarParts();
  // The distance the thumb can travel between the arrows, its own height taken off.
  const int32_t room =
      parts.SecondArrow.Top - parts.FirstArrow.Bottom - (parts.Thumb.Bottom - parts.Thumb.Top);
  const int32_t last = fCombo.Items().Count() - PageSize();
  // Without travel or without hidden items there is nothing to drag, and room is the divisor
  // below.
  if (room <= 0 || last <= 0) return;
  const int32_t along = Y - fThumbGrab - parts.FirstArrow.Bottom;
  // Adding half of room rounds to the nearest item: with room 120, last 12 and the thumb 55 along,
  // (660 + 60) / 120 gives 6.
  Scroll(win::SB_THUMBTRACK, (along * last + room / 2) / room);
}

void TComboListWindow::WndProc(TMessage& Message) {
  // A WM_PAINT sent with nothing invalid paints the whole list; one sent after invalidating a part
  // paints that part.
  if (Message.Msg == win::WM_PAINT && HandleAllocated() && !win::GetUpdateRect(Handle(), nullptr))
    win::InvalidateRect(Handle(), nullptr, false);
  if (Message.Msg == win::WM_VSCROLL) {
    const auto wParam = static_cast<uintptr_t>(Message.WParam);
    Scroll(static_cast<uint16_t>(win::LowWord(wParam)), static_cast<uint16_t>(win::HighWord(wParam)));
    return;
  }
  TCustomControl::WndProc(Message);
}

// The combo list scrolls when neither an event handler nor a parent took the wheel. A delta of 120
// moves three rows towards the first item, -240 six towards the last; the division comes first, so
// 180 also moves three.
bool TComboListWindow::DoMouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, rtl::TPoint MousePos) {
  if (!TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
    ScrollTo(fTop - WheelDelta / kWheelDelta * kRowsPerNotch);
  return true;
}

void TComboListWindow::Paint() {
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(ClientRect());
  for (const TRow& row : fRows)
    fCombo.DrawListItem(Canvas(), row.Index, row.Rect, row.Index == fHot ? ODS_SELECTED | ODS_FOCUS : 0);
}

int32_t TComboListWindow::IndexAt(int32_t X, int32_t Y) const {
  // The capture delivers points beside the window as well, and a row's rectangle is tested by
  // height alone below.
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
  if (fThumbGrab >= 0) return DragThumb(Y);
  // Off the rows the last hot item stays hot.
  if (const int32_t index = IndexAt(X, Y); index >= 0) SetHot(index);
}

void TComboListWindow::MouseDown(TMouseButton Button, rtl::TShiftState, int32_t X, int32_t Y) {
  if (Button == mbLeft && PressOnBar(X, Y)) return;
  const rtl::TPoint screen = ClientToScreen({X, Y});
  rtl::TRect window;
  win::GetWindowRect(Handle(), window);
  // The window rectangle includes frame and bar, so a press there keeps the list open; a press on
  // a row waits for its release to pick.
  if (!Contains(window, screen.X, screen.Y)) Close();
}

void TComboListWindow::MouseUp(TMouseButton Button, rtl::TShiftState, int32_t X, int32_t Y) {
  if (Button == mbLeft) fThumbGrab = -1;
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
  // An empty list would give the clamp below an upper bound of -1, under its lower bound.
  if (count == 0) return;
  // Without a hot item the first step lands on item 0, whichever the direction; at either end the
  // hot item stays put.
  const int32_t hot = std::clamp(fHot < 0 ? 0 : fHot + Direction, 0, count - 1);
  // Scrolls as little as needed: with a page of 8 and top 3, hot item 11 gives top 4, hot item 2
  // gives top 2, and items 3 to 10 leave it alone.
  ScrollTo(std::clamp(fTop, hot - PageSize() + 1, hot));
  SetHot(hot);
}

void TComboListWindow::PickHot() {
  if (fHot >= 0) Pick(fHot);
}

void TComboListWindow::Pick(int32_t Index) {
  // Closing first releases the capture and runs CloseUp before the combo's Change.
  Close();
  fCombo.SetItemIndex(Index);
  fCombo.Invalidate();
  fCombo.Change();
}

}  // namespace vexo::vcl
