#include "vexo/vcl/headless.h"

#include <cstddef>

namespace vexo::vcl::headless {

void EnterText(TEdit& Control, const String& Text) {
  const auto limit = static_cast<size_t>(Control.MaxLength());
  Control.SetText(limit > 0 && Text.size() > limit ? Text.substr(0, limit) : Text);
  if (Control.OnChange) Control.OnChange(&Control);
}

void EnterDate(TDateTimePicker& Control, rtl::TDateTime Date) {
  Control.SetDate(Date);
  if (Control.OnChange) Control.OnChange(&Control);
}

void LeaveFocus(TWinControl& Control) {
  Control.KillFocus();
}

}  // namespace vexo::vcl::headless
