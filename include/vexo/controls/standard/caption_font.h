// The font size a caption document takes from its control's font.
#pragma once

#include "vexo/vcl/font.h"
#include "vexo/view/export.h"

namespace vexo {

// |Size × 96 / 72|: the font's points as document pixels, whatever the sign of its size.
VEXO_VIEW_API float HtFontPixels(const vcl::TFont& Font);

}  // namespace vexo
