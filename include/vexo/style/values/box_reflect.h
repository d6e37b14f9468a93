// The box reflection of a computed style: where the mirror image goes and its fading mask.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/style/computed/forward.h"
#include "vexo/style/values/gradient.h"
#include "vexo/style/values/measure.h"

namespace vexo {

struct TCSSTokenSequence;

enum TCSSBoxReflect : uint8_t { brNone, brBelow, brAbove, brLeft, brRight };

class VEXO_CORE_API TBoxReflect {
 public:
  explicit TBoxReflect(TBaseElementStyle* Style = nullptr) : Offset(Style) {}

  TCSSBoxReflect Position = brNone;
  TBoundMeasure Offset;
  TGradient Gradient;  // the mask

  // A value that does not start with a reflection keyword changes nothing.
  void Decode(TCSSTokenSequence& TS);
  void Assign(const TBoxReflect& Source);
};

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TCSSBoxReflect, u"brNone", u"brBelow", u"brAbove", u"brLeft", u"brRight")
