// Gradient brushes as SVG gradient definitions, laid out as the GDI+ canvas lays them out: a
// linear gradient along its angle through its rectangle, repeating beyond it; a radial one from its
// focus to the circle of its centre and radius under its matrix, its last colour beyond.
#pragma once

#include <cstdint>

#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/svg_writer.h"

namespace vexo {

// Writes Brush's gradient with the id "gradient<Number>" (Brush holds stops and is no solid brush).
void WriteGradient(THtSVGWriter& W, const THtBrush& Brush, int32_t Number);

}  // namespace vexo
