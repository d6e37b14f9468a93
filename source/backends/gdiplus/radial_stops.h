// The stops of a radial brush handed to a path gradient.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gdiplus/path_gradient_brush.h"
#include "vexo/style/draw/brush.h"

namespace vexo::gpcanvas {

// Brush positions run from the centre (0) to the edge (1); the path gradient counts from the
// boundary.
inline void SetRadialStops(gdip::TPathGradientBrush& Brush, const THtBrush& Source) {
  std::vector<uint32_t> colors(Source.GradientColors.rbegin(), Source.GradientColors.rend());
  std::vector<float> positions;
  positions.reserve(Source.GradientPositions.size());
  for (auto it = Source.GradientPositions.rbegin(); it != Source.GradientPositions.rend(); ++it)
    positions.push_back(1 - *it);
  Brush.SetInterpolationColors(colors, positions);
}

}  // namespace vexo::gpcanvas
