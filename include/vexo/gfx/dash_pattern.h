// The standard dash patterns both drawing facades stroke with.
#pragma once

#include <vector>

#include "vexo/gfx/export.h"

namespace vexo::gfx {

enum class TDashKind { Solid, Dash, Dot, DashDot, DashDotDot };

// Dash and gap lengths in pen widths: Dash 3-1, Dot 1-1, DashDot 3-1-1-1, DashDotDot 3-1-1-1-1-1;
// empty for Solid.
VEXO_GFX_API std::vector<double> StandardDashPattern(TDashKind kind);

}  // namespace vexo::gfx
