// Colour stops of the gradient brushes as callers pass them.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gdiplus/gradient_stop.h"
#include "vexo/gdiplus/status.h"

typedef struct _cairo_pattern cairo_pattern_t;

namespace vexo::gdip {

// Positions are clamped to 0..1 and kept in order, and the first and last colours extend to 0 and
// 1 when the stops do not reach the ends. Fewer than two stops or unequal counts answer
// InvalidParameter and leave `stops` as it was.
TStatus MakeGradientStops(const std::vector<uint32_t>& colors, const std::vector<float>& positions,
                          std::vector<TGradientStop>& stops);

// Adds the stops to a Cairo gradient; `reversed` maps position p to offset 1 - p.
void AddGradientStops(cairo_pattern_t* pattern, const std::vector<TGradientStop>& stops, bool reversed);

}  // namespace vexo::gdip
