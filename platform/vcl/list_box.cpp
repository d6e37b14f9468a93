/*
 * A list that scrolls by whole items. Selection is held both as a flag per item in fSelected and
 * as the current item in fItemIndex; SetItemIndex goes through LB_SETCURSEL, so a sent message and
 * a direct call act alike. Painting, hit-testing and ItemRect each add up HeightOf from fTopIndex,
 * and must go on doing so to agree on where a row lies.
 */
#include "vexo/vcl/list_box.h"

#include <algorithm>

#include "vexo/rtl/scope_exit.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kListWidth = 121;
constexpr int32_t kListHeight = 97;

}  // namespace

VEXO_IMPLEMENT_CLASS(TListBox, TWinControl)

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, kListWidth, kListHeight);
  ClearMoveLog();
}

void TListBox::SetItemIndex(int32_t Value) {
  Perform(LB_SETCURSEL, Value, 0);
}

void TListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case LB_SETCURSEL:
      // Starting from fresh flags drops the old selection and fits the vector to the present item
      // count.
      fSelected.assign(static_cast<size_t>(fItems.Count()), false);
      // Any index outside the list, such as -1, clears the selection and gives -1 as the result.
      fItemIndex =
          Message.WParam >= 0 && Message.WParam < fItems.Count() ? static_cast<int32_t>(Message.WParam) : -1;
      if (fItemIndex >= 0) fSelected[static_cast<size_t>(fItemIndex)] = true;
      Message.Result = fItemIndex;
      Invalidate();
      return;
    case LB_SETITEMHEIGHT:
      fItemHeight = static_cast<int32_t>(Message.LParam);
      Invalidate();
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

bool TListBox::Selected(int32_t Index) const {
  // The flags are resized only when a selection is made, so they can be shorter or longer than the
  // list; both sizes are checked.
  return Index >= 0 && static_cast<size_t>(Index) < fSelected.size() && Index < fItems.Count() &&
         fSelected[static_cast<size_t>(Index)];
}

void TListBox::SetSelected(int32_t Index, bool Value) {
  if (Index < 0 || Index >= fItems.Count()) return;
  fSelected.resize(static_cast<size_t>(fItems.Count()), false);
  if (!fMultiSelect && Value) fSelected.assign(fSelected.size(), false);
  fSelected[static_cast<size_t>(Index)] = Value;
  // Deselecting leaves the current item where it was.
  if (Value) fItemIndex = Index;
}

void TListBox::SetTopIndex(int32_t Value) {
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp needs bounds in order.
  Value = std::clamp(Value, 0, std::max(fItems.Count() - 1, 0));
  if (Value == fTopIndex) return;
  fTopIndex = Value;
  Invalidate();
}

int32_t TListBox::HeightOf(int32_t Index) {
  int32_t height = fItemHeight;
  // MeasureItem starts from the common height and may change it.
  if (fStyle == lbOwnerDrawVariable) MeasureItem(Index, height);
  return height;
}

rtl::TRect TListBox::ItemRect(int32_t Index) {
  if (Index < 0 || Index >= fItems.Count()) return {};
  int32_t top = 0;
  // At most one of the two loops runs. Rows above the top get negative positions: with height 16
  // and top index 3, item 1 starts at -32.
  for (int32_t i = fTopIndex; i < Index; ++i)
    top += HeightOf(i);
  for (int32_t i = Index; i < fTopIndex; ++i)
    top -= HeightOf(i);
  return {0, top, ClientWidth(), top + HeightOf(Index)};
}

int32_t TListBox::ItemAtPos(rtl::TPoint P, bool Existing) {
  if (P.X < 0 || P.X >= ClientWidth() || P.Y < 0) return -1;
  int32_t top = 0;
  for (int32_t i = fTopIndex; i < fItems.Count(); ++i) {
    top += HeightOf(i);
    if (P.Y < top) return i;
  }
  // Below the last row, a caller that accepts a place after the end gets the item count.
  return Existing ? -1 : fItems.Count();
}

void TListBox::Click() {
  if (OnClick) OnClick(this);
}

void TListBox::MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  TWinControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  const int32_t index = ItemAtPos({X, Y}, true);
  if (index < 0) return;
  if (fMultiSelect && Shift.Contains(rtl::ssCtrl)) {
    SetSelected(index, !Selected(index));
    // SetSelected does not repaint, unlike the LB_SETCURSEL path below.
    Invalidate();
  } else {
    SetItemIndex(index);
  }
  Click();
}

void TListBox::PaintWindow(TCanvas& Target) {
  fCanvas = &Target;
  // The canvas is the caller's, so the pointer is dropped however painting ends.
  const rtl::TScopeExit unbind([this] { fCanvas = nullptr; });
  int32_t top = 0;
  for (int32_t i = fTopIndex; i < fItems.Count() && top < Height(); ++i) {
    const int32_t height = HeightOf(i);
    TOwnerDrawState state;
    if (Selected(i)) state.Include(odSelected);
    DrawItem(i, {0, top, Width(), top + height}, state);
    top += height;
  }
  // Rows cover their own area; only the strip below the last one is erased.
  if (top < Height()) EraseBackground({0, top, Width(), Height()});
}

}  // namespace vexo::vcl
