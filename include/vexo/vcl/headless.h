// What a user does to controls, for tests of the headless back-end: typing a text and leaving a
// control raise the events the real widgets raise.
#pragma once

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/date_time_picker.h"
#include "vexo/vcl/edit.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/list_box.h"
#include "vexo/vcl/memo.h"

namespace vexo::vcl::headless {

// The user replaces the text (cut to MaxLength when set): OnChange runs.
VEXO_VCL_API void EnterText(TEdit& Control, const String& Text);
VEXO_VCL_API void EnterText(TMemo& Control, const String& Text);
VEXO_VCL_API void EnterText(TComboBox& Control, const String& Text);
// The user picks item Index: OnChange runs.
VEXO_VCL_API void PickItem(TComboBox& Control, int32_t Index);
// The user clicks item Index: in a multi-select list ssCtrl toggles it, else it becomes the only
// one selected. OnClick runs.
VEXO_VCL_API void PickItem(TListBox& Control, int32_t Index, rtl::TShiftState Shift = {});
// The list paints its items onto Canvas, which stands for its window: MeasureItem and DrawItem for
// each, then the area below.
VEXO_VCL_API void PaintItems(TListBox& Control, gfx::TBitmap32& Canvas);
// The user picks a date: OnChange runs.
VEXO_VCL_API void EnterDate(TDateTimePicker& Control, rtl::TDateTime Date);
// The focus leaves the control: OnExit runs.
VEXO_VCL_API void LeaveFocus(TWinControl& Control);

}  // namespace vexo::vcl::headless
