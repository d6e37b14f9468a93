#include "vexo/gfx/text_shaper.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

#include "font_library.h"
#include "vexo/gfx/font_match.h"

namespace vexo::gfx {
namespace {

struct TFaceStretch {
  int32_t Start = 0;
  int32_t Length = 0;
  std::shared_ptr<TFontFace> Face;
};

// One bidi object and one HarfBuzz buffer serve every call; both are used under the font lock only.
UBiDi* SharedBidi() {
  static UBiDi* bidi = ubidi_open();
  return bidi;
}

hb_buffer_t* SharedHbBuffer() {
  static hb_buffer_t* buffer = hb_buffer_create();
  return buffer;
}

// Left-to-right text without a character from the right-to-left blocks on is one run.
bool NeedsBidi(std::u16string_view text, bool rightToLeft) {
  return rightToLeft || std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x0590; });
}

// Marks, joiners, variation selectors and controls stay with the face of what they attach to.
bool FollowsPreviousFace(UChar32 c) {
  const int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
         type == U_CONTROL_CHAR || type == U_FORMAT_CHAR ||
         u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR) || u_isUWhiteSpace(c);
}

// Splits text[start, start + length) into stretches of one face, in logical order.
std::vector<TFaceStretch> FaceStretches(const std::shared_ptr<TFontFace>& primary, double emPixels,
                                        std::u16string_view text, int32_t start, int32_t length) {
  hb_font_t* primaryFont = primary->HarfBuzzFontAt(emPixels);
  std::vector<TFaceStretch> stretches;
  const int32_t end = start + length;
  int32_t i = start;
  while (i < end) {
    const int32_t at = i;
    UChar32 c = 0;
    U16_NEXT(text.data(), i, end, c);
    const std::shared_ptr<TFontFace>* face = &primary;
    std::shared_ptr<TFontFace> fallback;
    hb_codepoint_t glyph = 0;
    if (!stretches.empty() && stretches.back().Face != primary && FollowsPreviousFace(c)) {
      face = &stretches.back().Face;
    } else if (!hb_font_get_nominal_glyph(primaryFont, hb_codepoint_t(c), &glyph) &&
               !FollowsPreviousFace(c)) {
      fallback = FallbackFace(*primary, char32_t(c));
      if (fallback) face = &fallback;
    }
    if (stretches.empty() || stretches.back().Face != *face) {
      stretches.push_back({at, i - at, *face});
    } else {
      stretches.back().Length += i - at;
    }
  }
  return stretches;
}

TGlyphRun ShapeStretch(hb_buffer_t* buffer, std::u16string_view text, const TFaceStretch& stretch,
                       double emPixels, bool rightToLeft) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()),
                      unsigned(stretch.Start), stretch.Length);
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(stretch.Face->HarfBuzzFontAt(emPixels), buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  TGlyphRun run{stretch.Face, emPixels, rightToLeft, {}, 0};
  run.Glyphs.reserve(count);
  for (unsigned g = 0; g < count; ++g) {
    const double advance = std::round(positions[g].x_advance / 64.0);
    run.Glyphs.push_back({infos[g].codepoint, infos[g].cluster, advance, positions[g].x_offset / 64.0,
                          -positions[g].y_offset / 64.0});
    run.Advance += advance;
  }
  return run;
}

}  // namespace

std::vector<cairo_glyph_t> TGlyphRun::CairoGlyphs(double x, double baseline) const {
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(Glyphs.size());
  for (const TShapedGlyph& g : Glyphs) {
    glyphs.push_back({g.Index, x + g.XOffset, baseline + g.YOffset});
    x += g.XAdvance;
  }
  return glyphs;
}

double TShapedText::AdvanceWidth(uint32_t firstCluster, uint32_t endCluster) const {
  double width = 0;
  for (const TGlyphRun& run : Runs)
    for (const TShapedGlyph& g : run.Glyphs)
      if (g.Cluster >= firstCluster && g.Cluster < endCluster) width += g.XAdvance;
  return width;
}

TShapedText Shape(const std::shared_ptr<TFontFace>& face, double emPixels, std::u16string_view text,
                  bool rightToLeft) {
  TShapedText shaped;
  if (!face || text.empty() || !(emPixels > 0)) return shaped;
  text = text.substr(0, INT32_MAX);
  std::lock_guard guard(FontLock());

  auto shapeRun = [&](int32_t start, int32_t length, bool runRtl) {
    // Most runs need no other face: shape with the face, and split only when a glyph is missing.
    TGlyphRun whole = ShapeStretch(SharedHbBuffer(), text, {start, length, face}, emPixels, runRtl);
    if (std::none_of(whole.Glyphs.begin(), whole.Glyphs.end(),
                     [](const TShapedGlyph& g) { return g.Index == 0; })) {
      shaped.Width += whole.Advance;
      shaped.Runs.push_back(std::move(whole));
      return;
    }
    std::vector<TFaceStretch> stretches = FaceStretches(face, emPixels, text, start, length);
    if (runRtl) std::reverse(stretches.begin(), stretches.end());  // visual order
    for (const TFaceStretch& stretch : stretches) {
      shaped.Runs.push_back(ShapeStretch(SharedHbBuffer(), text, stretch, emPixels, runRtl));
      shaped.Width += shaped.Runs.back().Advance;
    }
  };
  if (!NeedsBidi(text, rightToLeft)) {
    shapeRun(0, int32_t(text.size()), false);
    return shaped;
  }
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(SharedBidi(), reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()),
                rightToLeft ? UBIDI_RTL : UBIDI_LTR, nullptr, &status);
  const int32_t runCount = U_SUCCESS(status) ? ubidi_countRuns(SharedBidi(), &status) : 0;
  for (int32_t r = 0; r < runCount && U_SUCCESS(status); ++r) {
    int32_t start = 0, length = 0;
    const bool runRtl = ubidi_getVisualRun(SharedBidi(), r, &start, &length) == UBIDI_RTL;
    shapeRun(start, length, runRtl);
  }
  return shaped;
}

int32_t IntegerExtent(const std::shared_ptr<TFontFace>& face, double emPixels, std::u16string_view text) {
  return int32_t(std::lround(Shape(face, emPixels, text).Width));
}

}  // namespace vexo::gfx
