// What window messages carry, read into the control layer's terms.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/win/input.h"
#include "vexo/win/messages.h"

namespace vexo::vcl {

// A point packed as two signed 16-bit halves.
inline rtl::TPoint PointOfParam(intptr_t LParam) {
  return {win::LowWord(static_cast<uintptr_t>(LParam)), win::HighWord(static_cast<uintptr_t>(LParam))};
}

// The modifier keys held as of the message in hand.
inline rtl::TShiftState KeyShiftState() {
  rtl::TShiftState shift;
  if (win::GetKeyState(win::VK_SHIFT) < 0) shift.Include(rtl::ssShift);
  if (win::GetKeyState(win::VK_CONTROL) < 0) shift.Include(rtl::ssCtrl);
  if (win::GetKeyState(win::VK_MENU) < 0) shift.Include(rtl::ssAlt);
  return shift;
}

// A mouse message's MK_ bits, and Alt, which they leave out.
inline rtl::TShiftState ShiftOfMouseKeys(uintptr_t Keys) {
  rtl::TShiftState shift;
  if (Keys & win::MK_SHIFT) shift.Include(rtl::ssShift);
  if (Keys & win::MK_CONTROL) shift.Include(rtl::ssCtrl);
  if (Keys & win::MK_LBUTTON) shift.Include(rtl::ssLeft);
  if (Keys & win::MK_RBUTTON) shift.Include(rtl::ssRight);
  if (Keys & win::MK_MBUTTON) shift.Include(rtl::ssMiddle);
  if (win::GetKeyState(win::VK_MENU) < 0) shift.Include(rtl::ssAlt);
  return shift;
}

}  // namespace vexo::vcl
