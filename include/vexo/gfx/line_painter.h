// A shaped line put on a Cairo context under any transform.
#pragma once

#include <cairo.h>

#include "vexo/gfx/export.h"
#include "vexo/gfx/scaled_line.h"

namespace vexo::gfx {

struct TLinePaint {
  bool Hinted = false;           // slight grid fitting, vertical only
  bool SyntheticItalic = false;  // the slant fontconfig prescribes
  bool SyntheticBold = false;    // outlines stroked as well as filled
  // Fill the glyphs with the context's source; otherwise their outlines are added to the current
  // path, for the caller to fill with a source of its own.
  bool FillWithSource = true;
};

// Draws the line with its pen starting at (left, baseline) in user space. The glyphs go through
// the context's whole transform at the line's device size (user units / line.Scale), so they are
// hinted at the size they are seen; grey-scale anti-aliasing always, positions as the shaper gave
// them. Where the surface keeps text (a PDF page) the glyphs carry their characters. The
// context's matrix is as before on return; its font options are the line's.
VEXO_GFX_API void PaintLine(cairo_t* cr, const TScaledLine& line, double left, double baseline,
                            const TLinePaint& paint);

}  // namespace vexo::gfx
