/*
 * Sets up a date picker that starts at today's date and fits its height to the font.
 */
#include "vexo/vcl/date_time_picker.h"

#include <cmath>

#include "vexo/rtl/dateutils.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kPickerWidth = 186;

}  // namespace

VEXO_IMPLEMENT_CLASS(TDateTimePicker, TWinControl)

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner), fDate(rtl::Date()) {
  FontChanged();
  ClearMoveLog();
}

void TDateTimePicker::SetDate(rtl::TDateTime Value) {
  // Only whole days are kept: 45000.75 becomes 45000, without its time of day.
  fDate = std::trunc(Value);
}

void TDateTimePicker::FontChanged() {
  FitHeightToFont(kPickerWidth);
}

}  // namespace vexo::vcl
