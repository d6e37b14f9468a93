/*
 * Resolves colour values, where negative ones name system colours, to 0x00BBGGRR or opaque ARGB.
 */
#include "vexo/vcl/graphics.h"

#include "vexo/win/system.h"

namespace vexo::vcl {

uint32_t ColorToRGB(TColor Color) {
  return Color < 0 ? win::GetSysColor(Color & 0xFF) : static_cast<uint32_t>(Color) & 0xFFFFFF;
}

uint32_t ColorToArgb(TColor Color) {
  const uint32_t bgr = ColorToRGB(Color);
  // 0x00112233 becomes 0xFF332211.
  return 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

}  // namespace vexo::vcl
