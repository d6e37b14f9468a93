// The bidirectional class of a character, as text runs split and order their characters.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

enum THtTextRunBidi {
  bdLTR,
  bdRTL,
  bdWeakLRT,  // digits: left to right, but they take the direction of their neighbours
  bdNeutral,
};

VEXO_CORE_API THtTextRunBidi CharBidi(Char c);
// The Arabic marks U+064B..U+0653, drawn over the letter before them.
VEXO_CORE_API bool IsCharModifier(Char c);

}  // namespace vexo
