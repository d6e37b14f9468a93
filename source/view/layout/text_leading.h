// The room a text block's own line-height leaves around its glyphs, for placing it against the
// top or bottom of its line.
#pragma once

#include "vexo/view/layout/forward.h"

namespace vexo {

struct TTextLeading {
  float Above = 0;
  float Below = 0;
};

// Nothing for a box, or for text whose line-height is not set.
TTextLeading TextLeading(const THtLineBlock& B);

}  // namespace vexo
