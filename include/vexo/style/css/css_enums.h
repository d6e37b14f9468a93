// Enumerations of the style engine that are read from CSS text.
//
// Ordinals are the codes stored in pre-decoded tokens and in computed styles: keep members and order.
#pragma once

#include <cstdint>

#include "vexo/rtl/enuminfo.h"

namespace vexo {

enum TCSSTiming : uint8_t { tmEase, tmEaseIn, tmEaseOut, tmEaseInOut, tmLinear };

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TCSSTiming, u"tmEase", u"tmEaseIn", u"tmEaseOut", u"tmEaseInOut", u"tmLinear")
