// How a border side's line style divides its width: bands across the side, each in its own
// colour, as browsers draw double, groove, ridge, inset and outset borders.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/style/values/border.h"

namespace vexo {

// A band from From to To, fractions of the side's width counted from the outer edge.
struct TBorderBand {
  float From;
  float To;
  uint32_t Color;
};

// The bands of a side Width pixels wide (Side 0 top, 1 right, 2 bottom, 3 left), outside in: one
// whole band for solid, dotted and dashed lines, two stripes and a gap for double, two halves for
// groove and ridge; the three-dimensional styles shade the top and left apart from the others.
std::vector<TBorderBand> BorderBands(TLineStyle Style, int32_t Side, float Width, uint32_t Color);

// True for the styles drawn as shaded or divided bands rather than as a line.
bool DrawsInBands(TLineStyle Style);

// The shades of Color that three-dimensional borders use for their lit and shadowed sides.
uint32_t BorderShadow(uint32_t Color);
uint32_t BorderLight(uint32_t Color);

}  // namespace vexo
