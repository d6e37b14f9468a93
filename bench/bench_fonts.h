// Fonts for benchmarks that call the font libraries directly.
#pragma once

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vexo::bench {

// The font file fontconfig picks for the family.
inline std::string FontFileOf(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  std::string path;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

// The text shaped by HarfBuzz alone: the sum of its advances, in the font's units.
inline int64_t HarfBuzzAdvance(hb_font_t* font, hb_buffer_t* buffer, std::u16string_view text) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                      0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  int64_t advance = 0;
  for (unsigned i = 0; i < count; ++i)
    advance += positions[i].x_advance;
  return advance;
}

}  // namespace vexo::bench
