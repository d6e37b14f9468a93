// TCSSTransition: one CSS transition of one property, kept in a style's transition list by
// property name.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

class VEXO_CORE_API TCSSTransition : public rtl::TObject {
 public:
  int32_t Time = 0;    // ms
  int32_t Delay = -1;  // ms; -1 when not given: the style's TransitionDelay applies
  // The last target value started for the property: a colour or a number.
  uint32_t Color = 0;
  float Float = 0;
  TCSSTiming Timing = tmEase;
};

}  // namespace vexo
