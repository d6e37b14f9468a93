/*
 * Runs OnTimer from an application timer whose id is kept for the object's lifetime. Each update
 * kills the timer before setting it afresh, and the destructor kills it because the callback holds
 * this.
 */
#include "vexo/vcl/timer.h"

#include "application_window.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TTimer, TComponent)

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), fId(detail::NewApplicationTimerId()) {
  UpdateTimer();
}

TTimer::~TTimer() {
  detail::KillApplicationTimer(fId);
}

void TTimer::SetInterval(uint32_t Value) {
  if (Value == fInterval) return;
  fInterval = Value;
  UpdateTimer();
}

void TTimer::SetEnabled(bool Value) {
  fEnabled = Value;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  detail::KillApplicationTimer(fId);
  if (fEnabled && fInterval > 0) detail::SetApplicationTimer(fId, fInterval, [this] { Timer(); });
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

}  // namespace vexo::vcl
