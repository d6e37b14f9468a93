/*
 * Checks PNG decoding and encoding through TBgraImage, which holds straight B, G, R, A bytes.
 * Stored files supply known pixels and inputs to refuse, while the encoder is checked by decoding
 * its own output. The cap passed to each decode limits the bytes of decoded pixels, not the file's
 * size.
 */
#include "fixtures_dir.h"
#include "vexo/gfx/png.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "vexo/rtl/exceptions.h"

namespace vexo::gfx {
namespace {

// A file that cannot be opened gives an empty array, not an error.
rtl::TBytes PngFixture(const std::string& name) {
  std::ifstream file(vexo::tests::FixturesDir() + "/io/clipboard/" + name, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// 268,435,456 bytes; 60000 x 60000 pixels at 4 bytes each would need 14,400,000,000.
constexpr uint64_t kPngTestCap = uint64_t{256} << 20;

// The fixture is 3 x 2 RGBA, written by an independent encoder.
TEST(PngCodec, DecodesToStraightBgra) {
  const std::optional<TBgraImage> image = DecodePng(PngFixture("pixels-3x2.png"), kPngTestCap);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 3u);
  EXPECT_EQ(image->Height, 2u);
  // Premultiplied, the fifth pixel would read 24, 16, 8, 128 instead.
  const rtl::TBytes expected = {
      0,   0,   255, 255, 0,  255, 0,  255, 255, 0, 0, 255,  // red, green, blue
      255, 255, 255, 255, 48, 32,  16, 128, 0,   0, 0, 0,    // white, half-transparent, transparent
  };
  EXPECT_EQ(image->Pixels, expected);
}

TEST(PngCodec, EncodedImagesDecodeToTheSamePixels) {
  // The third pixel has alpha 0 but colour 9, 8, 7, which must survive the round trip.
  const TBgraImage original{2, 2, {1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 0, 100, 110, 120, 130}};
  const std::optional<TBgraImage> decoded = DecodePng(EncodePng(original), kPngTestCap);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Width, 2u);
  EXPECT_EQ(decoded->Height, 2u);
  EXPECT_EQ(decoded->Pixels, original.Pixels);
  // 2 x 2 pixels need 16 bytes, so 15 is one short.
  EXPECT_THROW(EncodePng(TBgraImage{2, 2, rtl::TBytes(15)}), rtl::EArgumentOutOfRangeException);
  EXPECT_THROW(EncodePng(TBgraImage{}), rtl::EArgumentOutOfRangeException);
}

TEST(PngCodec, RejectsBrokenAndOversizedImages) {
  const rtl::TBytes good = PngFixture("pixels-3x2.png");
  rtl::TBytes badCrc = good;
  badCrc[42] ^= 0xFF;  // a byte of the compressed pixels: the chunk check fails
  const struct {
    const char* name;
    rtl::TBytes data;
    uint64_t cap;
  } cases[] = {
      {"empty", {}, kPngTestCap},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, kPngTestCap},
      {"truncated", rtl::TBytes(good.begin(), good.begin() + 45), kPngTestCap},
      {"damaged data", badCrc, kPngTestCap},
      {"60000 x 60000 under the cap", PngFixture("huge-60000x60000.png"), kPngTestCap},
      {"one byte over the cap", good, 3 * 2 * 4 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodePng(c.data, c.cap)) << c.name;
  }
  // The cap is inclusive: exactly 24 bytes still decodes.
  EXPECT_TRUE(DecodePng(good, 3 * 2 * 4));
}

}  // namespace
}  // namespace vexo::gfx
