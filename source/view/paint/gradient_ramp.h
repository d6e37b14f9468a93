// A gradient's colour stops as offsets along its ray: positions resolved and fixed up, transition
// hints turned into stops, and repeats laid out over the stretch that is painted.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/style/values/gradient.h"

namespace vexo {

struct TRampStop {
  float Offset;    // along the ray, in units of its length
  uint32_t Color;  // ARGB
};
using TColorRamp = std::vector<TRampStop>;

// Percentages are hundredths of the ray, other lengths pixels over Length. A stop placed before an
// earlier one moves up to it; stops without a position spread evenly between their neighbours.
TColorRamp ResolveColorRamp(const TGradientStops& Stops, float Length);

// The colour at Offset, interpolated with premultiplied alpha; beyond the ends the end colours.
// Where two stops share an offset, the later one's colour from there on.
uint32_t ColorRampAt(const TColorRamp& Ramp, float Offset);

// The ramp cut to [From, To], with the colours there where it reaches past them, or, when
// Repeating, its first-to-last stretch repeated across [From, To]. A repeat of no length paints the
// average colour.
TColorRamp ColorRampOver(const TColorRamp& Ramp, float From, float To, bool Repeating);

}  // namespace vexo
