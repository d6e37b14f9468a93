// The room the own line-height of text, or of an inline element's edge, leaves around its glyphs,
// for placing it against the top or bottom of its line.
#pragma once

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

struct TTextLeading {
  float Above = 0;
  float Below = 0;
};

// The height E's line-height asks for its text: "normal" the font's own spacing, a number times the
// font size, else pixels. On a first line with a style of its own (FirstLine, the element holding
// it), E follows the line's line-height and font size wherever it has its block's.
float WantedTextHeight(TElement& E, const TElement* FirstLine = nullptr);

// Nothing for an atomic box, or where the line-height is not set.
TTextLeading TextLeading(const THtLineBlock& B);

}  // namespace vexo
