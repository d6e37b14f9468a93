// The entries of a render target's stack of clips and layers.
#pragma once

#include <vector>

#include "vexo/d2d/geometry.h"
#include "vexo/d2d/records.h"

namespace vexo::d2d {

// One outline a clip or layer cuts to, in the coordinates current at the push, and that transform.
struct TClipPart {
  TD2D_MATRIX_3X2_F Transform;
  std::vector<TGeometryFigure> Figures;
  D2D1_FILL_MODE FillMode = D2D1_FILL_MODE::ALTERNATE;
  D2D1_ANTIALIAS_MODE Antialias = D2D1_ANTIALIAS_MODE::PER_PRIMITIVE;
};

// A clip (one part) or a layer (its content bounds, and its mask when it has one).
struct TClipEntry {
  bool Layer = false;
  std::vector<TClipPart> Parts;
};

}  // namespace vexo::d2d
