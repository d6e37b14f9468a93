// The gradients of backgrounds (linear, radial and conic, each also repeating) and of box reflections,
// and the readers that decode them.
#pragma once

#include <cstdint>
#include <string_view>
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
  // Auto until a position is given or distributed; a conic gradient's angles are percentages of a
  // turn.
  TMeasure Pos;
  uint32_t Color = 0;
  bool Hint = false;  // a transition hint: only a position, where the two colours around it meet halfway
};
using TGradientStops = std::vector<TGradientStop>;

enum class TGradientKind : uint8_t { Linear, Radial, Conic };

// How far a radial gradient's ending shape reaches when no explicit size is given.
enum class TRadialExtent : uint8_t { ClosestSide, ClosestCorner, FarthestSide, FarthestCorner, Explicit };

struct TGradient {
  TGradientKind Kind = TGradientKind::Linear;
  bool Repeating = false;
  TGradientDirection Direction = gsTop;
  float Angle = 0;      // degrees: a linear gradient's direction, a conic gradient's start
  bool Circle = false;  // a radial gradient's shape, else an ellipse
  TRadialExtent Extent = TRadialExtent::FarthestCorner;
  TMeasure RadiusX, RadiusY;  // an explicit size; a circle uses RadiusX
  TMeasure CenterX, CenterY;  // a radial or conic gradient's centre; percentages of the box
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

// Whether Name names one of the background gradient functions.
VEXO_CORE_API bool IsGradientFunction(std::u16string_view Name);

// Reads any background gradient ("linear-gradient(...)", "repeating-radial-gradient(...)", ...) from
// the cursor on its function token, as ReadLinearGradient does.
VEXO_CORE_API bool ReadBackgroundGradient(TCSSTokenSequence& TS, TGradient& G);

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TGradientDirection, u"gsTop", u"gsLeft", u"gsRight", u"gsBottom", u"gsTopLeft",
               u"gsTopRight", u"gsBottomLeft", u"gsBottomRight")
