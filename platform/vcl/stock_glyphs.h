// The glyphs a TBitBtn of a standard kind shows, and the cells of a glyph strip.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/vcl/buttons.h"
#include "vexo/vcl/graphic.h"

namespace vexo::vcl {

// Glyph becomes the kind's 13 x 13 picture on a ground of the colour of its bottom-left pixel;
// bkCustom empties it.
void LoadStockGlyph(TBitBtnKind Kind, TBitmap& Glyph);

// Cell Index of the NumGlyphs cells Glyph holds side by side, transparent as Glyph is; Greyed
// turns each pixel the glyph shows into the shadow colour.
std::unique_ptr<TBitmap> GlyphCell(const TBitmap& Glyph, int32_t NumGlyphs, int32_t Index, bool Greyed);

}  // namespace vexo::vcl
