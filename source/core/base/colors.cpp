/*
 * Works on colours packed as alpha, red, green and blue from the top byte down: converts them to
 * and from the Windows order, lightens, darkens, scales opacity and goes through hue, saturation
 * and brightness. Lighter, Darker and HSVToRGB compute each channel in a wider type and let
 * ColorsPack clamp and join the results. Hue is in degrees; saturation and brightness run from 0
 * to 100.
 */
#include "vexo/core/base/colors.h"

#include <algorithm>
#include <cstring>

#include "vexo/rtl/sysutils.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

uint32_t ColorsRed(uint32_t c) {
  return c >> 16 & 0xFF;
}
uint32_t ColorsGreen(uint32_t c) {
  return c >> 8 & 0xFF;
}
uint32_t ColorsBlue(uint32_t c) {
  return c & 0xFF;
}

// Channel values outside 0..255 saturate rather than spill into the neighbouring channel.
uint32_t ColorsChannel(int64_t value) {
  return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 255));
}

uint32_t ColorsPack(uint32_t alpha, int64_t r, int64_t g, int64_t b) {
  // The alpha is not clamped, so callers must pass 0 to 255.
  return alpha << 24 | ColorsChannel(r) << 16 | ColorsChannel(g) << 8 | ColorsChannel(b);
}

int64_t ColorsLighterChannel(uint32_t ch, int32_t percent) {
  // Moves the channel by a share of its distance to 255: 100 at 20 percent becomes 131, and 100
  // percent reaches 255.
  return ch + int64_t{win::MulDiv(static_cast<int32_t>(255 - ch), percent, 100)};
}

int64_t ColorsDarkerChannel(uint32_t ch, int32_t percent) {
  return ch - int64_t{win::MulDiv(static_cast<int32_t>(ch), percent, 100)};
}

}  // namespace

uint32_t Color2Win(uint32_t c) {
  return ColorsBlue(c) << 16 | (c & 0xFF00) | ColorsRed(c);
}

uint32_t Win2Color(int32_t c) {
  // A negative value is a system colour whose low byte is the index for GetSysColor. Other values
  // are plain colours: 0x0000FF, red in Windows order, becomes 0xFFFF0000.
  const uint32_t value = c < 0 ? win::GetSysColor(c & 0xFF) : static_cast<uint32_t>(c);
  return 0xFF000000u | Color2Win(value);
}

uint32_t Lighter(uint32_t c, int32_t percent) {
  return ColorsPack(c >> 24, ColorsLighterChannel(ColorsRed(c), percent),
                    ColorsLighterChannel(ColorsGreen(c), percent),
                    ColorsLighterChannel(ColorsBlue(c), percent));
}

uint32_t Darker(uint32_t c, int32_t percent) {
  return ColorsPack(c >> 24, ColorsDarkerChannel(ColorsRed(c), percent),
                    ColorsDarkerChannel(ColorsGreen(c), percent),
                    ColorsDarkerChannel(ColorsBlue(c), percent));
}

uint32_t AddOpacity(uint32_t c, float x) {
  if (x == 1.0f) return c;
  // Alpha 0x80 at 0.5 becomes 0x40, and a factor that would pass 255 stops there.
  const float alpha = x * static_cast<float>(c >> 24);
  return ColorsChannel(rtl::Round(alpha)) << 24 | (c & 0x00FFFFFF);
}

THSBColor RGBToHSB(uint32_t c) {
  const double r = ColorsRed(c), g = ColorsGreen(c), b = ColorsBlue(c);
  const double max = std::max({r, g, b});
  const double d = max - std::min({r, g, b});
  const double saturation = max == 0 ? 0 : d * 255 / max;
  // A grey has no hue: the -1 stays, is scaled to -60 and ends as 300, with saturation 0.
  double hue = -1;
  if (saturation != 0) {
    if (max == r) {
      hue = (g - b) / d;
    } else if (max == g) {
      hue = (b - r) / d + 2;
    } else {
      hue = (r - g) / d + 4;
    }
  }
  hue *= 60;
  // When red is the largest channel and blue exceeds green, the angle is negative: magenta's -60
  // turns into 300.
  if (hue < 0) hue += 360;
  return {hue, saturation * 100 / 255, max * 100 / 255};
}

// The alpha of the result is 0 on every path, so a caller that needs an opaque colour must add it.
uint32_t HSVToRGB(const THSBColor& color) {
  const double S = color.Saturnation;
  const int64_t v = rtl::Round(color.Brightness * 255 / 100);
  if (S == 0) return ColorsPack(0, v, v, v);
  const double brightness = color.Brightness * 2.55;
  // A hue outside 0..360 wraps around the colour wheel.
  const int64_t k = ((rtl::Round(color.Hue * 6) % 2160) + 2160) % 2160;
  // One unit of k is a sixth of a degree, so a sector of 360 units spans 60 degrees. Hue 80 at
  // full saturation and brightness gives k 480, sector 1, f 120, p 0 and q 170, hence 0x00AAFF00.
  const int64_t sector = k / 360;
  const int64_t f = k % 360;
  const int64_t p = rtl::Round(brightness * (100 - S) / 100);
  const int64_t q = rtl::Round((100 - f * S / 360) * brightness / 100);
  const int64_t t = rtl::Round((100 - (360 - f) * S / 360) * brightness / 100);
  switch (sector) {
    case 0:
      return ColorsPack(0, v, t, p);
    case 1:
      return ColorsPack(0, q, v, p);
    case 2:
      return ColorsPack(0, p, v, t);
    case 3:
      return ColorsPack(0, p, q, v);
    case 4:
      return ColorsPack(0, t, p, v);
    default:
      return ColorsPack(0, v, p, q);
  }
}

uint32_t HSBtoRGBColor(double hue, double saturnation, double brightness) {
  return HSVToRGB({hue, saturnation, brightness});
}

// Returns true at the first of n 32-bit words that differs from c, and false when all match, p is
// null or n is not positive. Reading through memcpy means p needs no alignment.
bool OneColor(const void* p, uint32_t c, int32_t n) {
  if (!p) return false;
  const auto* bytes = static_cast<const unsigned char*>(p);
  for (int32_t i = 0; i < n; ++i) {
    uint32_t word;
    std::memcpy(&word, bytes + 4 * static_cast<size_t>(i), sizeof word);
    if (word != c) return true;
  }
  return false;
}

}  // namespace vexo
