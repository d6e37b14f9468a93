#include "vexo/gfx/text_shaper.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <mutex>

#include "font_library.h"
#include "vexo/gfx/font_match.h"

namespace vexo::gfx {
namespace {

struct TFaceStretch {
  int32_t Start = 0;
  int32_t Length = 0;
  std::shared_ptr<TFontFace> Face;
  bool Neutral = false;       // blanks and other neutrals, which may join the stretches around them
  bool SmallCapital = false;  // lowercase letters drawn as capitals at kSmallCapsScale of the size
};

// Small capitals made from a face's own capitals take this share of the size, rounded to whole
// pixels, as browsers synthesise them.
constexpr double kSmallCapsScale = 0.7;

// A stretch of one direction in visual order.
struct TDirectionalRun {
  int32_t Start = 0;
  int32_t Length = 0;
  bool RightToLeft = false;
};

// Each thread shapes with its own bidi object and HarfBuzz buffer.
UBiDi* ThreadBidi() {
  thread_local const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
  return bidi.get();
}

hb_buffer_t* ThreadHbBuffer() {
  thread_local const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                                       hb_buffer_destroy);
  return buffer.get();
}

// Left-to-right text without a character from the right-to-left blocks on is one run.
bool NeedsBidi(std::u16string_view text, bool rightToLeft) {
  return rightToLeft || std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x0590; });
}

// The directional runs of the paragraph, left to right.
std::vector<TDirectionalRun> DirectionalRuns(std::u16string_view text, bool rightToLeft) {
  if (!NeedsBidi(text, rightToLeft)) return {{0, int32_t(text.size()), false}};
  UBiDi* bidi = ThreadBidi();
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()),
                rightToLeft ? UBIDI_RTL : UBIDI_LTR, nullptr, &status);
  const int32_t count = U_SUCCESS(status) ? ubidi_countRuns(bidi, &status) : 0;
  std::vector<TDirectionalRun> runs;
  for (int32_t r = 0; r < count && U_SUCCESS(status); ++r) {
    TDirectionalRun run;
    run.RightToLeft = ubidi_getVisualRun(bidi, r, &run.Start, &run.Length) == UBIDI_RTL;
    runs.push_back(run);
  }
  return runs;
}

// Marks, joiners, variation selectors and controls stay with the face of what they attach to.
bool FollowsPreviousFace(UChar32 c) {
  const int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
         type == U_CONTROL_CHAR || type == U_FORMAT_CHAR ||
         u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR);
}

// What the bidi algorithm resolves as a neutral outside numbers: blanks, segment and paragraph
// separators, other neutrals, and the separators and terminators of numbers.
bool IsNeutral(UChar32 c) {
  switch (u_charDirection(c)) {
    case U_WHITE_SPACE_NEUTRAL:
    case U_OTHER_NEUTRAL:
    case U_SEGMENT_SEPARATOR:
    case U_BLOCK_SEPARATOR:
    case U_COMMON_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_TERMINATOR:
      return true;
    default:
      return false;
  }
}

bool FaceCovers(const TFontFace& face, std::u16string_view text, const TFaceStretch& stretch) {
  for (int32_t i = stretch.Start; i < stretch.Start + stretch.Length;) {
    UChar32 c = 0;
    U16_NEXT(text.data(), i, stretch.Start + stretch.Length, c);
    if (!face.HasGlyph(char32_t(c))) return false;
  }
  return true;
}

// Each character's own face: the primary when it has the character, else the fallback face for it;
// marks and the like take the face of what they follow. Neutrals form stretches of their own.
std::vector<TFaceStretch> OwnFaceStretches(const std::shared_ptr<TFontFace>& primary, double emPixels,
                                           std::u16string_view text) {
  hb_font_t* primaryFont = primary->HarfBuzzFontAt(emPixels);
  std::vector<TFaceStretch> stretches;
  const auto end = int32_t(text.size());
  for (int32_t i = 0; i < end;) {
    const int32_t at = i;
    UChar32 c = 0;
    U16_NEXT(text.data(), i, end, c);
    if (!stretches.empty() && FollowsPreviousFace(c)) {
      stretches.back().Length += i - at;
      continue;
    }
    std::shared_ptr<TFontFace> face = primary;
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(primaryFont, hb_codepoint_t(c), &glyph) && !FollowsPreviousFace(c)) {
      if (std::shared_ptr<TFontFace> fallback = FallbackFace(*primary, char32_t(c)))
        face = std::move(fallback);
    }
    const bool neutral = IsNeutral(c);
    if (!stretches.empty() && stretches.back().Face == face && stretches.back().Neutral == neutral) {
      stretches.back().Length += i - at;
    } else {
      stretches.push_back({at, i - at, std::move(face), neutral});
    }
  }
  return stretches;
}

// The text in stretches of one face, in logical order, the same whatever the paragraph's direction:
// neutrals between two stretches of one face join them when that face has them (as the bidi
// algorithm lets them join the direction around them), so a word space inside a fallback script
// shapes with that script.
std::vector<TFaceStretch> FaceStretches(const std::shared_ptr<TFontFace>& primary, double emPixels,
                                        std::u16string_view text) {
  std::vector<TFaceStretch> own = OwnFaceStretches(primary, emPixels, text);
  for (size_t i = 1; i + 1 < own.size(); ++i) {
    const std::shared_ptr<TFontFace>& around = own[i - 1].Face;
    if (own[i].Neutral && own[i + 1].Face == around && own[i].Face != around &&
        FaceCovers(*around, text, own[i]))
      own[i].Face = around;
  }
  std::vector<TFaceStretch> stretches;
  for (TFaceStretch& stretch : own) {
    if (!stretches.empty() && stretches.back().Face == stretch.Face) {
      stretches.back().Length += stretch.Length;
    } else {
      stretches.push_back(std::move(stretch));
    }
  }
  return stretches;
}

// The parts of the face stretches inside one directional run, in visual order.
std::vector<TFaceStretch> StretchesOfRun(const std::vector<TFaceStretch>& stretches,
                                         const TDirectionalRun& run) {
  std::vector<TFaceStretch> parts;
  for (const TFaceStretch& stretch : stretches) {
    const int32_t start = std::max(stretch.Start, run.Start);
    const int32_t end = std::min(stretch.Start + stretch.Length, run.Start + run.Length);
    if (start >= end) continue;
    TFaceStretch part = stretch;
    part.Start = start;
    part.Length = end - start;
    parts.push_back(std::move(part));
  }
  if (run.RightToLeft) std::reverse(parts.begin(), parts.end());
  return parts;
}

// The text with each letter that has a capital replaced by it, where both take as many code
// units, so clusters keep their places; empty when no letter changes.
std::u16string SmallCapitals(std::u16string_view text) {
  std::u16string capitals(text);
  bool changed = false;
  const auto end = int32_t(text.size());
  for (int32_t i = 0; i < end;) {
    const int32_t at = i;
    UChar32 c = 0;
    U16_NEXT(text.data(), i, end, c);
    const UChar32 capital = u_toupper(c);
    if (capital == c || U16_LENGTH(capital) != i - at) continue;
    int32_t write = at;
    U16_APPEND_UNSAFE(capitals.data(), write, capital);
    changed = true;
  }
  if (!changed) capitals.clear();
  return capitals;
}

// The face stretches cut where the text turns from letters made small capitals to other
// characters and back; marks and the like stay with what they follow.
std::vector<TFaceStretch> SmallCapitalStretches(const std::vector<TFaceStretch>& stretches,
                                                std::u16string_view text, std::u16string_view capitals) {
  std::vector<TFaceStretch> cut;
  for (const TFaceStretch& stretch : stretches) {
    const int32_t end = stretch.Start + stretch.Length;
    for (int32_t i = stretch.Start; i < end;) {
      const int32_t at = i;
      UChar32 c = 0;
      U16_NEXT(text.data(), i, end, c);
      const bool small =
          text.substr(size_t(at), size_t(i - at)) != capitals.substr(size_t(at), size_t(i - at));
      if (at > stretch.Start && (cut.back().SmallCapital == small || FollowsPreviousFace(c))) {
        cut.back().Length += i - at;
        continue;
      }
      TFaceStretch part = stretch;
      part.Start = at;
      part.Length = i - at;
      part.SmallCapital = small;
      cut.push_back(std::move(part));
    }
  }
  return cut;
}

TGlyphRun ShapeStretch(std::u16string_view text, const TFaceStretch& stretch, double emPixels,
                       bool rightToLeft, TShapeOptions options) {
  hb_buffer_t* buffer = ThreadHbBuffer();
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()),
                      unsigned(stretch.Start), stretch.Length);
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  const hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  const unsigned featureCount = options.Kerning ? 0 : 1;
  // Positions come in 26.6 pixels from the sized font, in font units from the design one.
  double toPixels = 1 / 64.0;
  if (options.GridFit || !stretch.Face->Metrics().UnitsPerEm) {
    std::lock_guard guard(FontLock());
    hb_shape(stretch.Face->HarfBuzzFontAt(emPixels), buffer, &noKerning, featureCount);
  } else {
    hb_shape(stretch.Face->DesignUnitsFont(), buffer, &noKerning, featureCount);
    toPixels = emPixels / stretch.Face->Metrics().UnitsPerEm;
  }

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  TGlyphRun run{stretch.Face, emPixels, rightToLeft, {}, 0};
  run.Glyphs.reserve(count);
  for (unsigned g = 0; g < count; ++g) {
    const double advance = positions[g].x_advance * toPixels;
    run.Glyphs.push_back({infos[g].codepoint, infos[g].cluster, advance, positions[g].x_offset * toPixels,
                          -positions[g].y_offset * toPixels});
    run.Advance += advance;
  }
  return run;
}

bool LacksAGlyph(const TGlyphRun& run) {
  return std::any_of(run.Glyphs.begin(), run.Glyphs.end(),
                     [](const TShapedGlyph& g) { return g.Index == 0; });
}

// The glyph runs of the text in visual order. Most texts need no other face: each directional run
// is shaped with the face, and split only when a glyph is missing.
std::vector<TGlyphRun> ShapeRuns(const std::shared_ptr<TFontFace>& face, double emPixels,
                                 std::u16string_view text, bool rightToLeft, TShapeOptions options) {
  const std::vector<TDirectionalRun> runs = DirectionalRuns(text, rightToLeft);
  std::vector<TGlyphRun> whole;
  whole.reserve(runs.size());
  for (const TDirectionalRun& run : runs)
    whole.push_back(ShapeStretch(text, {run.Start, run.Length, face}, emPixels, run.RightToLeft, options));
  if (std::none_of(whole.begin(), whole.end(), LacksAGlyph)) return whole;
  std::vector<TFaceStretch> stretches;
  {
    std::lock_guard guard(FontLock());
    stretches = FaceStretches(face, emPixels, text);
  }
  std::vector<TGlyphRun> shaped;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::vector<TFaceStretch> parts = StretchesOfRun(stretches, runs[r]);
    if (parts.size() == 1 && parts.front().Face == face) {
      shaped.push_back(std::move(whole[r]));
      continue;
    }
    for (const TFaceStretch& part : parts)
      shaped.push_back(ShapeStretch(text, part, emPixels, runs[r].RightToLeft, options));
  }
  return shaped;
}

// The glyph runs of the text in visual order with its lowercase letters as the smaller capitals
// of `capitals`, the text with those letters replaced.
std::vector<TGlyphRun> ShapeSmallCapitalRuns(const std::shared_ptr<TFontFace>& face, double emPixels,
                                             std::u16string_view text, std::u16string_view capitals,
                                             bool rightToLeft, TShapeOptions options) {
  std::vector<TFaceStretch> stretches;
  {
    std::lock_guard guard(FontLock());
    stretches = FaceStretches(face, emPixels, capitals);
  }
  stretches = SmallCapitalStretches(stretches, text, capitals);
  std::vector<TGlyphRun> shaped;
  for (const TDirectionalRun& run : DirectionalRuns(capitals, rightToLeft)) {
    for (const TFaceStretch& part : StretchesOfRun(stretches, run)) {
      const double em = part.SmallCapital ? std::max(1.0, std::round(emPixels * kSmallCapsScale)) : emPixels;
      shaped.push_back(ShapeStretch(capitals, part, em, run.RightToLeft, options));
    }
  }
  return shaped;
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
                  bool rightToLeft, TShapeOptions options) {
  TShapedText shaped;
  if (!face || text.empty() || !(emPixels > 0)) return shaped;
  text = text.substr(0, INT32_MAX);
  const std::u16string capitals = options.SmallCaps ? SmallCapitals(text) : std::u16string();
  shaped.Runs = capitals.empty()
                    ? ShapeRuns(face, emPixels, text, rightToLeft, options)
                    : ShapeSmallCapitalRuns(face, emPixels, text, capitals, rightToLeft, options);
  for (const TGlyphRun& run : shaped.Runs)
    shaped.Width += run.Advance;
  return shaped;
}

int32_t IntegerExtent(const std::shared_ptr<TFontFace>& face, double emPixels, std::u16string_view text) {
  return int32_t(std::lround(Shape(face, emPixels, text).Width));
}

}  // namespace vexo::gfx
