#include "vexo/vcl/list_box.h"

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
      fSelected.assign(static_cast<size_t>(fItems.Count()), false);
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
  return Index >= 0 && static_cast<size_t>(Index) < fSelected.size() && Index < fItems.Count() &&
         fSelected[static_cast<size_t>(Index)];
}

void TListBox::SetSelected(int32_t Index, bool Value) {
  if (Index < 0 || Index >= fItems.Count()) return;
  fSelected.resize(static_cast<size_t>(fItems.Count()), false);
  if (!fMultiSelect && Value) fSelected.assign(fSelected.size(), false);
  fSelected[static_cast<size_t>(Index)] = Value;
  if (Value) fItemIndex = Index;
}

void TListBox::PaintWindow(TCanvas& Target) {
  fCanvas = &Target;
  const rtl::TScopeExit unbind([this] { fCanvas = nullptr; });
  int32_t top = 0;
  for (int32_t i = 0; i < fItems.Count(); ++i) {
    int32_t height = fItemHeight;
    if (fStyle == lbOwnerDrawVariable) MeasureItem(i, height);
    TOwnerDrawState state;
    if (Selected(i)) state.Include(odSelected);
    DrawItem(i, {0, top, Width(), top + height}, state);
    top += height;
  }
  if (top < Height()) EraseBackground({0, top, Width(), Height()});
}

}  // namespace vexo::vcl
