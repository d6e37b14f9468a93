// Pictures read by their signature, and the image control drawing one at its corner, centred or
// stretched.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vexo/rtl/streams.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/picture.h"
#include "vexo/vcl/win_control.h"
#include "vexo/win/paint.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// Loads pictures from bytes built in memory, then looks at what the image control draws from them.
// RedBmp supplies the valid file for both tests, so neither needs a file on disk. The first test
// checks that a failed load leaves the former graphic in place, the second measures the area of
// red pixels in the captured form.
constexpr uint32_t kRedArgb = 0xFFFF0000;

// A 24-bit BMP file of Width x Height red pixels.
std::vector<uint8_t> RedBmp(int32_t Width, int32_t Height) {
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and fill 12.
  const int32_t row = (Width * 3 + 3) / 4 * 4;
  const int32_t size = 54 + row * Height;
  std::vector<uint8_t> file(static_cast<size_t>(size), 0);
  // Writes the value with its lowest byte first, as BMP headers store numbers.
  const auto put32 = [&](size_t At, int32_t Value) {
    for (int i = 0; i < 4; ++i)
      file[At + i] = static_cast<uint8_t>(Value >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, size);
  // Pixels start after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, Width);
  put32(22, Height);
  file[26] = 1;
  file[28] = 24;
  // A pixel is stored as blue, green, red, so only its third byte is set.
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x)
      file[static_cast<size_t>(54 + y * row + x * 3 + 2)] = 0xFF;
  return file;
}

TEST(Picture, ReadsByTheSignatureAndKeepsItsGraphicOnBadData) {
  TPicture picture;
  int32_t changes = 0;
  picture.OnChange = [&](rtl::TObject*) { ++changes; };
  const std::vector<uint8_t> bmp = RedBmp(3, 2);
  rtl::TMemoryStream stream;
  stream.Write(bmp.data(), static_cast<int64_t>(bmp.size()));
  // Writing left the position at the end, where a load would find nothing.
  stream.SetPosition(0);
  picture.LoadFromStream(stream);
  ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Height(), 2);
  EXPECT_EQ(changes, 1);
  const std::vector<std::vector<uint8_t>> bad = {
      {'x', 'y', 'z'},                    // no known signature
      {0x89, 'P', 'N', 'G', 0, 0},        // a PNG that does not decode
      {'G', 'I', 'F', '8', '9', 'a', 0},  // a GIF without a frame
  };
  for (const std::vector<uint8_t>& data : bad) {
    EXPECT_THROW(picture.LoadFromBytes(data), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 3) << "kept";
  }
  EXPECT_EQ(&picture.Bitmap(), picture.Graphic()) << "already a bitmap";
}

TEST(Image, DrawsItsPictureAtTheCornerCentredOrStretched) {
  TWinControl form(nullptr);
  form.SetBounds(0, 0, 40, 40);
  form.SetColor(clWhite);
  TImage image(nullptr);
  image.SetParent(&form);
  image.SetBounds(10, 10, 20, 20);
  image.Picture().LoadFromBytes(RedBmp(4, 4));
  form.HandleNeeded();
  win::ShowWindow(form.Handle(), win::SW_SHOWNOACTIVATE);
  struct TCase {
    bool Center, Stretch;
    rtl::TRect Red;  // in the form
  } const cases[] = {
      {false, false, {10, 10, 14, 14}},
      {true, false, {18, 18, 22, 22}},
      {false, true, {10, 10, 30, 30}},
  };
  for (const TCase& c : cases) {
    // Both flags are set for each case, so none carries over from the one before.
    image.SetCenter(c.Center);
    image.SetStretch(c.Stretch);
    ProcessMessages();
    const auto shown = win::CaptureWindow(form.Handle());
    // Starts inside out, so the first red pixel sets all four edges; with no red at all it stays
    // so and fails the comparison. Centred, the 4-pixel picture starts at 10 + (20 - 4) / 2 = 18.
    rtl::TRect red{40, 40, 0, 0};
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x)
        if (shown->Pixel(x, y) == kRedArgb)
          red = {std::min(red.Left, x), std::min(red.Top, y), std::max(red.Right, x + 1),
                 std::max(red.Bottom, y + 1)};
    EXPECT_EQ(red, c.Red) << c.Center << c.Stretch;
  }
}

}  // namespace
}  // namespace vexo::vcl
