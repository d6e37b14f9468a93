// The scene example writes a PNG with its shapes, gradients, shadow, text and image where it put them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures_dir.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/types.h"

#ifdef VEXO_SCENE_EXAMPLE

namespace vexo {
namespace {

// The example runs as a child process and inherits the font configuration, which is therefore set
// before the command starts.
TEST(SceneExample, WritesTheSceneAsPng) {
  ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0);
  const std::string out = ::testing::TempDir() + "vexo-scene.png";
  const std::string command = std::string(VEXO_SCENE_EXAMPLE) + " " + out + " " + vexo::tests::FixturesDir() +
                              "/gfx/bmp-bottomup-24.bmp";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream file(out, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const rtl::TBytes data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::unique_ptr<gfx::TBitmap32> scene = gfx::DecodePngBitmap(data);
  // Stops here when the data does not decode, before the pointer is used.
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Width(), 320);
  EXPECT_EQ(scene->Height(), 200);
  EXPECT_EQ(scene->Pixel(2, 2), 0xFFF4F4F0u);                  // background
  EXPECT_EQ(scene->Pixel(46, 36), 0xFF20A0A0u);                // ellipse
  EXPECT_EQ(scene->Pixel(90, 36), 0xFF303030u);                // inset outline
  // The mask drops the low four bits of each colour channel, so 0xF0 to 0xFF pass.
  EXPECT_EQ(scene->Pixel(200, 92) & 0xFFF0F0F0, 0xFFF0F0F0u);  // radial centre
  EXPECT_EQ(scene->Pixel(250, 130), 0xFF0000FFu);              // the image's first pixel
  EXPECT_EQ(scene->Pixel(270, 36), 0xFFFFFFFFu);               // the card
  // The background's blue is 0xF0, so a value under 0xC0 means the shadow darkened it.
  EXPECT_LT(scene->Pixel(302, 40) & 0xFF, 0xC0u) << "no shadow beside the card";
  EXPECT_EQ(scene->Pixel(240, 12), 0xFFF4F4F0u) << "shadow on the wrong side";
  // One dark pixel in the text's area is enough, which leaves the glyph shapes open.
  bool ink = false;
  for (int y = 126; y < 146 && !ink; ++y)
    for (int x = 16; x < 160 && !ink; ++x)
      ink = (scene->Pixel(x, y) & 0xFF) < 0x40;
  EXPECT_TRUE(ink) << "no text";
}

}  // namespace
}  // namespace vexo

#endif
