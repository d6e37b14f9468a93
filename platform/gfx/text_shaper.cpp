#include "vexo/gfx/text_shaper.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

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

class TBidi {
 public:
  TBidi() : fBidi(ubidi_open()) {}
  ~TBidi() { ubidi_close(fBidi); }
  TBidi(const TBidi&) = delete;
  TBidi& operator=(const TBidi&) = delete;
  UBiDi* get() const { return fBidi; }

 private:
  UBiDi* fBidi;
};

class THbBuffer {
 public:
  THbBuffer() : fBuffer(hb_buffer_create()) {}
  ~THbBuffer() { hb_buffer_destroy(fBuffer); }
  THbBuffer(const THbBuffer&) = delete;
  THbBuffer& operator=(const THbBuffer&) = delete;
  hb_buffer_t* get() const { return fBuffer; }

 private:
  hb_buffer_t* fBuffer;
};

// Marks, joiners, variation selectors and controls stay with the face of what they attach to.
bool FollowsPreviousFace(UChar32 c) {
  const int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
         type == U_CONTROL_CHAR || type == U_FORMAT_CHAR ||
         u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR) || u_isUWhiteSpace(c);
}

// Splits text[start, start + length) into stretches of one face, in logical order.
std::vector<TFaceStretch> FaceStretches(const std::shared_ptr<TFontFace>& primary, std::u16string_view text,
                                        int32_t start, int32_t length) {
  std::vector<TFaceStretch> stretches;
  const int32_t end = start + length;
  int32_t i = start;
  while (i < end) {
    const int32_t at = i;
    UChar32 c = 0;
    U16_NEXT(text.data(), i, end, c);
    std::shared_ptr<TFontFace> face = primary;
    if (FollowsPreviousFace(c) && !stretches.empty()) {
      face = stretches.back().Face;
    } else if (!primary->HasGlyph(char32_t(c)) && !FollowsPreviousFace(c)) {
      if (auto fallback = FallbackFace(*primary, char32_t(c))) face = std::move(fallback);
    }
    if (stretches.empty() || stretches.back().Face != face) {
      stretches.push_back({at, i - at, std::move(face)});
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
  std::lock_guard guard(detail::FontLock());

  TBidi bidi;
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()),
                rightToLeft ? UBIDI_RTL : UBIDI_LTR, nullptr, &status);
  const int32_t runCount = U_SUCCESS(status) ? ubidi_countRuns(bidi.get(), &status) : 0;
  THbBuffer buffer;
  for (int32_t r = 0; r < runCount && U_SUCCESS(status); ++r) {
    int32_t start = 0, length = 0;
    const bool runRtl = ubidi_getVisualRun(bidi.get(), r, &start, &length) == UBIDI_RTL;
    std::vector<TFaceStretch> stretches = FaceStretches(face, text, start, length);
    if (runRtl) std::reverse(stretches.begin(), stretches.end());  // visual order
    for (const TFaceStretch& stretch : stretches) {
      shaped.Runs.push_back(ShapeStretch(buffer.get(), text, stretch, emPixels, runRtl));
      shaped.Width += shaped.Runs.back().Advance;
    }
  }
  return shaped;
}

int32_t IntegerExtent(const std::shared_ptr<TFontFace>& face, double emPixels, std::u16string_view text) {
  return int32_t(std::lround(Shape(face, emPixels, text).Width));
}

}  // namespace vexo::gfx
