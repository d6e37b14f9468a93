// TButton, TCheckBox and TRadioButton: push and toggle buttons with a caption. A click runs
// OnClick; a check box toggles and a radio button becomes checked first.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

class VEXO_VCL_API TButtonControl : public TWinControl {
  VEXO_CLASS(TButtonControl)

 public:
  explicit TButtonControl(TComponent* AOwner);

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value) { fCaption = Value; }
  bool Checked() const { return fChecked; }
  void SetChecked(bool Value) { fChecked = Value; }
  // The user's click: the toggle, then OnClick.
  void Click();

  rtl::TNotifyEvent OnClick;

 protected:
  // What a click does to Checked; nothing for a push button.
  virtual void Toggle() {}

 private:
  String fCaption;
  bool fChecked = false;
};

class VEXO_VCL_API TButton : public TButtonControl {
  VEXO_CLASS(TButton)

 public:
  using TButtonControl::TButtonControl;
};

class VEXO_VCL_API TCheckBox : public TButtonControl {
  VEXO_CLASS(TCheckBox)

 public:
  using TButtonControl::TButtonControl;

 protected:
  void Toggle() override { SetChecked(!Checked()); }
};

class VEXO_VCL_API TRadioButton : public TButtonControl {
  VEXO_CLASS(TRadioButton)

 public:
  using TButtonControl::TButtonControl;

 protected:
  void Toggle() override { SetChecked(true); }
};

}  // namespace vexo::vcl
