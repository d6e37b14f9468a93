/*
 * Pins the colour helpers, which work on 32-bit words with alpha in the top byte. The tests go
 * through the conversion to and from Windows colour values, lightening and darkening by percent,
 * scaling of alpha, and the way from RGB to HSB and back. Most are tables of exact words, because
 * rounding and clamping per channel is where a change would show. The last test covers a search
 * for a differing pixel in a row.
 */
#include "vexo/core/base/colors.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "vexo/win/system.h"

namespace vexo {
namespace {

TEST(Colors, WindowsColourValues) {
  // Red and blue swap places and the alpha 80 is dropped. The way back sets alpha to FF, so a
  // round trip does not keep transparency.
  EXPECT_EQ(Color2Win(0x80112233u), 0x00332211u);
  EXPECT_EQ(Win2Color(0x00332211), 0xFF112233u);
  // Negative values name a system colour by their low byte.
  EXPECT_EQ(Win2Color(static_cast<int32_t>(0x80000000u | win::COLOR_HIGHLIGHT)), 0xFF0078D7u);
  EXPECT_EQ(Win2Color(static_cast<int32_t>(0xFF00000Fu)), 0xFFF0F0F0u);  // button face
}

TEST(Colors, LighterAndDarkerKeepAlphaAndSaturate) {
  struct Case {
    uint32_t color;
    int32_t percent;
    uint32_t lighter, darker;
  };
  // Darkening takes the rounded amount away: white at 50 percent loses 128 of 255 and ends at 127,
  // or 7F, not 80.
  const Case cases[] = {
      {0x80000000u, 50, 0x80808080u, 0x80000000u},  // MulDiv rounds 127.5 up
      {0xFFFFFFFFu, 50, 0xFFFFFFFFu, 0xFF7F7F7Fu},
      {0x40102030u, 0, 0x40102030u, 0x40102030u},
      {0x40102030u, 100, 0x40FFFFFFu, 0x40000000u},
      {0xFF808080u, 200, 0xFFFFFFFFu, 0xFF000000u},  // past white or black: no spill into other channels
      {0xFF0000FFu, -200, 0xFF0000FFu, 0xFF0000FFu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lighter(c.color, c.percent), c.lighter) << std::hex << c.color << " " << std::dec << c.percent;
    EXPECT_EQ(Darker(c.color, c.percent), c.darker) << std::hex << c.color << " " << std::dec << c.percent;
  }
}

TEST(Colors, AddOpacityRoundsHalvesToEvenInSinglePrecision) {
  struct Case {
    uint32_t color;
    float x;
    uint32_t expected;
  };
  // The product has to be rounded in float. In double the 0.85f case would lie just above 8.5 and
  // give 9. Factors beyond 0..1 clamp: 255 * 2 stays at FF and a negative factor gives 0.
  const Case cases[] = {
      {0x80123456u, 1.0f, 0x80123456u},  {0xFF123456u, 0.5f, 0x80123456u},  // 127.5 -> 128
      {0x05123456u, 0.5f, 0x02123456u},  {0x07123456u, 0.5f, 0x04123456u},  // 2.5 -> 2, 3.5 -> 4
      {0x0A123456u, 0.85f, 0x08123456u},  // 8.5 in float (8.50000024 in double)
      {0x80123456u, 0.0f, 0x00123456u},  {0xFF123456u, 2.0f, 0xFF123456u}, {0x80123456u, -1.0f, 0x00123456u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AddOpacity(c.color, c.x), c.expected) << std::hex << c.color << " " << c.x;
}

TEST(Colors, RGBToHSB) {
  struct Case {
    uint32_t color;
    double hue, saturnation, brightness;
  };
  // For 3366CC the channels are 51, 102 and 204. Brightness is 204 / 255 = 80 percent, saturation
  // (204 - 51) / 204 = 75 percent, and hue 240 + 60 * (51 - 102) / 153 = 220. Greys have no hue of
  // their own and report 300.
  const Case cases[] = {
      {0xFFFF0000u, 0, 100, 100},   {0xFF00FF00u, 120, 100, 100}, {0xFF0000FFu, 240, 100, 100},
      {0xFFFF00FFu, 300, 100, 100}, {0xFF3366CCu, 220, 75, 80},   {0xFF808080u, 300, 0, 128 * 100.0 / 255},
      {0x00000000u, 300, 0, 0},
  };
  for (const auto& c : cases) {
    const THSBColor hsb = RGBToHSB(c.color);
    EXPECT_DOUBLE_EQ(hsb.Hue, c.hue) << std::hex << c.color;
    EXPECT_DOUBLE_EQ(hsb.Saturnation, c.saturnation) << std::hex << c.color;
    EXPECT_DOUBLE_EQ(hsb.Brightness, c.brightness) << std::hex << c.color;
  }
}

TEST(Colors, HSBToRGBHasAlphaZero) {
  struct Case {
    double hue, saturnation, brightness;
    uint32_t expected;
  };
  // Hues outside a single turn wrap, so -120 is the same blue as 240. The alpha byte of the result
  // is zero, so a caller that wants an opaque colour has to set it.
  const Case cases[] = {
      {0, 100, 100, 0x00FF0000u},    {120, 100, 100, 0x0000FF00u}, {240, 100, 100, 0x000000FFu},
      {220, 75, 80, 0x003366CCu},    {0, 0, 50, 0x00808080u},      {300, 0, 0, 0x00000000u},
      {360, 100, 100, 0x00FF0000u},  // a full turn is red again
      {-120, 100, 100, 0x000000FFu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HSBtoRGBColor(c.hue, c.saturnation, c.brightness), c.expected) << c.hue;
    EXPECT_EQ(HSVToRGB({c.hue, c.saturnation, c.brightness}), c.expected) << c.hue;
  }
}

TEST(Colors, HSBRoundTripWithinOneStep) {
  // Steps of 17 reach both 0 and 255, which makes 16 values per channel and 4096 colours.
  for (uint32_t r = 0; r < 256; r += 17) {
    for (uint32_t g = 0; g < 256; g += 17) {
      for (uint32_t b = 0; b < 256; b += 17) {
        const uint32_t color = r << 16 | g << 8 | b;
        const uint32_t back = HSVToRGB(RGBToHSB(color));
        for (int shift = 0; shift < 24; shift += 8) {
          // The shift binds tighter than the mask, and the casts to int keep a negative difference
          // from wrapping.
          const int diff = static_cast<int>(color >> shift & 0xFF) - static_cast<int>(back >> shift & 0xFF);
          ASSERT_LE(std::abs(diff), 1) << std::hex << color << " -> " << back;
        }
      }
    }
  }
}

TEST(Colors, OneColorFindsADifferentWord) {
  // The bytes 1, 2, 3, 4 read as a little-endian word are 0x04030201.
  TRGBA row[4] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}};
  EXPECT_FALSE(OneColor(row, 0x04030201u, 4));
  EXPECT_FALSE(OneColor(nullptr, 0x04030201u, 4));
  EXPECT_FALSE(OneColor(row, 0x04030201u, 0));
  row[3].a = 5;
  // True means that a pixel differs from the given word. With a count of 3 the changed last pixel
  // is not looked at, and a null row or a count of zero finds no difference.
  EXPECT_TRUE(OneColor(row, 0x04030201u, 4));
  EXPECT_FALSE(OneColor(row, 0x04030201u, 3));
}

}  // namespace
}  // namespace vexo
