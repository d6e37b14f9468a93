// Types of user input that the document and its hosts share: the shift state of a mouse or key
// event, the mouse cursor and the plain notification event.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"

namespace vexo::rtl {

// Something happened to Sender; an unassigned event is an empty function.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// The keys and buttons held during an event, and how the event came; the values are bit numbers.
enum TShiftStateItem : uint8_t {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble,
  ssTouch,
  ssPen,
  ssCommand,
  ssHorizontal
};
using TShiftState = TSet<TShiftStateItem, 11, uint16_t>;

// A mouse cursor; 0 is the default, the named shapes are negative.
using TCursor = int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crHandPoint = -21;

}  // namespace vexo::rtl

VEXO_ENUM_INFO(vexo::rtl::TShiftStateItem, u"ssShift", u"ssAlt", u"ssCtrl", u"ssLeft", u"ssRight",
               u"ssMiddle", u"ssDouble", u"ssTouch", u"ssPen", u"ssCommand", u"ssHorizontal")
