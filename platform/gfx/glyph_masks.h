// Text on pixel surfaces drawn from FreeType's coverage of each glyph at its pen's quarter pixel,
// as browsers draw it: glyphs land where the shaper put them, not on whole pixels, and each glyph
// is drawn once per size and quarter, then kept.
#pragma once

#include <cairo.h>

#include <vector>

#include "vexo/gfx/font_face.h"
#include "vexo/gfx/text_shaper.h"

namespace vexo::gfx::detail {

// Fills the run's glyphs with the context's source. `glyphs` are in the context's user space,
// which must be device pixels moved only (no scale or turn). False, with nothing drawn, when the
// run is not for this road (colour or bitmap faces, large sizes): draw it with Cairo's glyphs.
bool FillGlyphMasks(cairo_t* cr, const TGlyphRun& run, const std::vector<cairo_glyph_t>& glyphs, bool hinted,
                    bool slanted);

}  // namespace vexo::gfx::detail
