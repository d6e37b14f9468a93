// What a user does to controls, for tests of the headless back-end: typing a text and leaving a
// control raise the events the real widgets raise.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/vcl/date_time_picker.h"
#include "vexo/vcl/edit.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl::headless {

// The user replaces the text (cut to MaxLength when set): OnChange runs.
VEXO_VCL_API void EnterText(TEdit& Control, const String& Text);
// The user picks a date: OnChange runs.
VEXO_VCL_API void EnterDate(TDateTimePicker& Control, rtl::TDateTime Date);
// The focus leaves the control: OnExit runs.
VEXO_VCL_API void LeaveFocus(TWinControl& Control);

}  // namespace vexo::vcl::headless
