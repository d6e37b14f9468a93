/*
 * Stands in for user input: the entry and pick functions set a control's value first and then call
 * its OnChange or OnClick, so a handler sees the new state.
 */
#include "vexo/vcl/headless.h"

#include <cstddef>

namespace vexo::vcl::headless {
namespace {

template <class TChanging>
void Changed(TChanging& Control) {
  if (Control.OnChange) Control.OnChange(&Control);
}

}  // namespace

void EnterText(TEdit& Control, const String& Text) {
  const auto limit = static_cast<size_t>(Control.MaxLength());
  // A MaxLength of 0 means no limit; with 3, "abcde" goes in as "abc".
  Control.SetText(limit > 0 && Text.size() > limit ? Text.substr(0, limit) : Text);
  Changed(Control);
}

void EnterText(TMemo& Control, const String& Text) {
  Control.SetText(Text);
  Changed(Control);
}

void EnterText(TComboBox& Control, const String& Text) {
  Control.SetText(Text);
  Changed(Control);
}

void PickItem(TComboBox& Control, int32_t Index) {
  Control.SetItemIndex(Index);
  Changed(Control);
}

void PickItem(TListBox& Control, int32_t Index, rtl::TShiftState Shift) {
  // Ctrl toggles this one item and leaves the others; a plain pick replaces the whole selection,
  // as in TListBox::MouseDown.
  if (Control.MultiSelect() && Shift.Contains(rtl::ssCtrl))
    Control.SetSelected(Index, !Control.Selected(Index));
  else
    Control.SetItemIndex(Index);
  if (Control.OnClick) Control.OnClick(&Control);
}

void PaintItems(TListBox& Control, gfx::TBitmap32& Canvas) {
  TCanvas canvas;
  canvas.BindBitmap(Canvas);
  Control.PaintWindow(canvas);
}

void EnterDate(TDateTimePicker& Control, rtl::TDateTime Date) {
  Control.SetDate(Date);
  Changed(Control);
}

void LeaveFocus(TWinControl& Control) {
  Control.KillFocus();
}

}  // namespace vexo::vcl::headless
