// TDateTimePicker: a drop-down calendar holding one date, today's when made. Its height follows
// its font as an edit box's does.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

class VEXO_VCL_API TDateTimePicker : public TWinControl {
  VEXO_CLASS(TDateTimePicker)

 public:
  explicit TDateTimePicker(TComponent* AOwner);

  // The whole days of the value; set by the program without OnChange.
  rtl::TDateTime Date() const { return fDate; }
  void SetDate(rtl::TDateTime Value);

  rtl::TNotifyEvent OnChange;

 protected:
  void FontChanged() override;

 private:
  rtl::TDateTime fDate;
};

}  // namespace vexo::vcl
