#include "border_bands.h"

#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

constexpr int32_t kSideTop = 0, kSideLeft = 3;
// How far the shades move the brightest channel, as a fraction of full intensity.
constexpr float kShadeStep = 0.33f;
// Black has no brightest channel to scale: its shades are fixed greys.
constexpr uint32_t kBlackShadow = 0xFF545454;
constexpr uint32_t kBlackLight = 0xFFA8A8A8;
// Just below 256, so that full intensity stays 255 when truncated.
const float kChannelScale = std::nextafter(256.0f, 0.0f);

// Each channel of Color scaled by what Multiplier makes of the brightest channel.
template <class TMultiplier>
uint32_t ScaleChannels(uint32_t Color, TMultiplier Multiplier) {
  const float r = static_cast<float>((Color >> 16) & 0xFF) / 255;
  const float g = static_cast<float>((Color >> 8) & 0xFF) / 255;
  const float b = static_cast<float>(Color & 0xFF) / 255;
  const float v = std::max({r, g, b});
  const float m = Multiplier(v);
  const auto channel = [m](float c) {
    return static_cast<uint32_t>(std::clamp(c * m * kChannelScale, 0.0f, 255.0f));
  };
  return (Color & 0xFF000000) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

bool IsBlack(uint32_t Color) {
  return (Color & 0x00FFFFFF) == 0;
}

}  // namespace

uint32_t BorderShadow(uint32_t Color) {
  if (IsBlack(Color)) return (Color & 0xFF000000) | (kBlackShadow & 0x00FFFFFF);
  return ScaleChannels(Color, [](float v) { return std::max(0.0f, (v - kShadeStep) / v); });
}

uint32_t BorderLight(uint32_t Color) {
  if (IsBlack(Color)) return (Color & 0xFF000000) | (kBlackLight & 0x00FFFFFF);
  return ScaleChannels(Color, [](float v) { return std::min(1.0f, v + kShadeStep) / v; });
}

bool DrawsInBands(TLineStyle Style) {
  return Style == lsDouble || Style == lsGroove || Style == lsRidge || Style == lsInset || Style == lsOutset;
}

std::vector<TBorderBand> BorderBands(TLineStyle Style, int32_t Side, float Width, uint32_t Color) {
  const bool topLeft = Side == kSideTop || Side == kSideLeft;
  // Inset shadows the top and left; outset, and the inner half of a groove, the bottom and right.
  const uint32_t insetShade = topLeft ? BorderShadow(Color) : BorderLight(Color);
  const uint32_t outsetShade = topLeft ? BorderLight(Color) : BorderShadow(Color);
  switch (Style) {
    case lsDouble: {
      // Stripes a third wide each, in whole pixels; a side too thin for a gap stays whole.
      const float stripe = std::round(Width / 3);
      if (Width < 3) return {{0, 1, Color}};
      return {{0, stripe / Width, Color}, {1 - stripe / Width, 1, Color}};
    }
    case lsGroove:
    case lsRidge: {
      const float half = Width > 1 ? std::ceil(Width / 2) / Width : 1;
      const bool groove = Style == lsGroove;
      return {{0, half, groove ? insetShade : outsetShade}, {half, 1, groove ? outsetShade : insetShade}};
    }
    case lsInset:
      return {{0, 1, insetShade}};
    case lsOutset:
      return {{0, 1, outsetShade}};
    default:
      return {{0, 1, Color}};
  }
}

}  // namespace vexo
