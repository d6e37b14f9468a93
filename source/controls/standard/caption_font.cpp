/*
 * Converts a font's size from points to pixels at 96 DPI, ignoring its sign: 12 gives 16.
 */
#include "vexo/controls/standard/caption_font.h"

#include <cmath>

namespace vexo {

float HtFontPixels(const vcl::TFont& Font) {
  return static_cast<float>(std::fabs(Font.Size() * 96.0 / 72.0));
}

}  // namespace vexo
