// Linear gradients of backgrounds and box reflections, and the one reader both decode them with.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/style/values/measure.h"

namespace vexo {

struct TCSSTokenSequence;

enum TGradientDirection : uint8_t {
  gsTop,
  gsLeft,
  gsRight,
  gsBottom,
  gsTopLeft,
  gsTopRight,
  gsBottomLeft,
  gsBottomRight
};

// The angle in degrees a direction keyword stands for: top 0, left -90, right 90, bottom 180,
// the corners fixed at +-45 and +-135 whatever the box's shape.
VEXO_CORE_API float GradientDirectionAngle(TGradientDirection Direction);

struct TGradientStop {
  TMeasure Pos;  // auto until a position is given or distributed
  uint32_t Color = 0;
};
using TGradientStops = std::vector<TGradientStop>;

struct TGradient {
  TGradientDirection Direction = gsTop;
  float Angle = 0;  // degrees
  TGradientStops Colors;
};

// How the stops of a gradient get their positions.
enum class TGradientStopRule : uint8_t {
  // Stops without a position are spread evenly from 0 % to 100 %; a leading "to" and corners are
  // read, and a first argument in degrees sets the angle.
  Background,
  // The first argument is always taken as the direction; the first stop sits at 0 %, every further
  // one at 100 % unless a length follows it.
  Reflection,
};

// Reads "linear-gradient(...)" from the cursor on its function token into G (stops replaced) and
// leaves the cursor on the closing ")", or past the end of an unclosed function. False when a stop's
// colour does not read: the value ends there, and the stops read so far keep their positions.
VEXO_CORE_API bool ReadLinearGradient(TCSSTokenSequence& TS, TGradient& G, TGradientStopRule Rule);

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TGradientDirection, u"gsTop", u"gsLeft", u"gsRight", u"gsBottom", u"gsTopLeft",
               u"gsTopRight", u"gsBottomLeft", u"gsBottomRight")
