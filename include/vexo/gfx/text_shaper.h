// Text shaping: HarfBuzz over FreeType faces, with bidi runs and per-character fallback faces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vexo/gfx/export.h"
#include "vexo/gfx/font_face.h"

namespace vexo::gfx {

// Pixels, y down; advances are the outlines' own, unhinted and fractional (a 26.6 value), as
// browsers lay text out, so measuring and drawing the same string at the same size give the same width.
struct TShapedGlyph {
  uint32_t Index = 0;    // glyph index in the run's face
  uint32_t Cluster = 0;  // UTF-16 index of the first code unit the glyph stands for
  double XAdvance = 0;
  double XOffset = 0;
  double YOffset = 0;
};

// Glyphs of one face and one direction, in visual order (left to right).
struct VEXO_GFX_API TGlyphRun {
  std::shared_ptr<TFontFace> Face;
  double EmPixels = 0;
  bool RightToLeft = false;
  std::vector<TShapedGlyph> Glyphs;
  double Advance = 0;

  // The glyphs placed for cairo_show_glyphs with the run's pen starting at (x, baseline); draw them
  // with a Cairo font of Face->CairoFontFace() at EmPixels.
  std::vector<cairo_glyph_t> CairoGlyphs(double x, double baseline) const;
};

struct VEXO_GFX_API TShapedText {
  std::vector<TGlyphRun> Runs;  // visual order
  double Width = 0;

  // The advances of the glyphs whose clusters lie in firstCluster .. endCluster - 1.
  double AdvanceWidth(uint32_t firstCluster, uint32_t endCluster) const;
};

// Kerning: the font's kerning applies. GridFit: advances as the face set to the size gives them
// (26.6 pixels); without it they are the design advances scaled exactly, as browsers lay text
// out. SmallCaps: lowercase letters are shaped as the face's capitals at 0.7 of the size, rounded.
struct TShapeOptions {
  bool Kerning = true;
  bool GridFit = true;
  bool SmallCaps = false;
  friend bool operator==(const TShapeOptions&, const TShapeOptions&) = default;
};

// Shapes UTF-16 text at emPixels. The text is split into directional runs (base direction right to
// left when `rightToLeft`), and each run into stretches of one face: characters the face lacks go
// to fontconfig's fallback face for them, and a neutral between two stretches of one face joins
// them. Faces are chosen on the logical text, so both paragraph directions give each character the
// same face and the same width. Threads shape at once; only the faces' own work is serialised.
VEXO_GFX_API TShapedText Shape(const std::shared_ptr<TFontFace>& face, double emPixels,
                               std::u16string_view text, bool rightToLeft = false,
                               TShapeOptions options = {});

// The whole-pixel width of the text shaped left to right: what a platform text-extent call gives.
VEXO_GFX_API int32_t IntegerExtent(const std::shared_ptr<TFontFace>& face, double emPixels,
                                   std::u16string_view text);

}  // namespace vexo::gfx
