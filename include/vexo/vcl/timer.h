// TTimer: OnTimer every Interval milliseconds while Enabled, run on the application window.
#pragma once

#include <cstdint>

#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class VEXO_VCL_API TTimer : public TComponent {
  VEXO_CLASS(TTimer)

 public:
  explicit TTimer(TComponent* AOwner);
  // The timer stops with it: nothing of it runs later.
  ~TTimer() override;

  // Milliseconds; 0 stops the timer.
  uint32_t Interval() const { return fInterval; }
  void SetInterval(uint32_t Value);
  bool Enabled() const { return fEnabled; }
  // Enabling (again) starts the interval afresh.
  void SetEnabled(bool Value);

  rtl::TNotifyEvent OnTimer;

 protected:
  // OnTimer.
  virtual void Timer();

 private:
  void UpdateTimer();

  uint32_t fInterval = 1000;
  bool fEnabled = true;
  uintptr_t fId;
};

}  // namespace vexo::vcl
