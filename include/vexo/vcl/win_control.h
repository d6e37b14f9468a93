// TWinControl: a control that holds child controls and can take the keyboard focus.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class VEXO_VCL_API TWinControl : public TControl {
  VEXO_CLASS(TWinControl)

 public:
  explicit TWinControl(TComponent* AOwner);
  // The children leave first (their owners free them); the focus leaves with the control.
  ~TWinControl() override;

  int32_t ControlCount() const { return static_cast<int32_t>(fControls.size()); }
  TControl* Controls(int32_t Index) const { return fControls.at(static_cast<size_t>(Index)); }

  // Visible and enabled, and so are its parents.
  bool CanFocus() const;
  // Takes the focus; raises rtl::EInvalidOperation "Cannot focus a disabled or invisible window"
  // when it cannot.
  // The control that had the focus before hears OnExit.
  void SetFocus();
  bool Focused() const;
  // The focus leaves the control (to another window): OnExit runs.
  void KillFocus();

  // The control lost the keyboard focus.
  rtl::TNotifyEvent OnExit;

 private:
  friend class TControl;
  void Exited();
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);

  std::vector<TControl*> fControls;
};

}  // namespace vexo::vcl
