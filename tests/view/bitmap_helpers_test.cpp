#include "vexo/view/surface/bitmap_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "pillow_reader.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/streams.h"
#include "vexo/style/draw/image.h"

namespace vexo {
namespace {

using gfx::TBitmap32;
using gfx::TPixelFormat;

// An image that keeps the data it was loaded from, as the back-ends' images do.
class TKeptImage : public THtImage {
 public:
  using THtImage::OnLoaded;
  void OnLoaded(const rtl::TBytes& Data) override {
    THtImage::OnLoaded(Data);
    fData.SetSize(0);
    fData.WriteBuffer(Data.data(), int64_t(Data.size()));
  }
  rtl::TStream* GetData() const override { return &fData; }

 private:
  mutable rtl::TMemoryStream fData;
};

TEST(BitmapHelpers, CreateEmptyBitmapSizesAndFill) {
  // A side that is not positive stays 0; the other side keeps its size, with no pixels behind it.
  struct Case {
    int32_t Width, Height, ExpectedWidth, ExpectedHeight;
  } cases[] = {{0, -5, 0, 0}, {-1, 5, 0, 5}, {5, 0, 5, 0}, {7, -2, 7, 0}};
  for (const Case& c : cases) {
    const auto empty = CreateEmptyBitmap(c.Width, c.Height, 0xFF102030);
    EXPECT_EQ(empty->Width(), c.ExpectedWidth) << c.Width << "x" << c.Height;
    EXPECT_EQ(empty->Height(), c.ExpectedHeight) << c.Width << "x" << c.Height;
    EXPECT_TRUE(empty->Empty());
    EXPECT_EQ(empty->PixelFormat(), TPixelFormat::pf32bit);
    GSetAlpha(*empty, 0x80);  // pixel work on the empty bitmap touches nothing
    GSetAlphaColor(*empty, 0x80, 0);
    EXPECT_FALSE(BitmaptoBytes(*empty).empty());
  }

  const auto clear = CreateEmptyBitmap(3, 2, 0);
  EXPECT_EQ(clear->Pixel(2, 1), 0u);
  const auto filled = CreateEmptyBitmap(3, 2, 0x80FF4000);
  EXPECT_EQ(filled->Pixel(0, 0), 0x80802000u);
  EXPECT_EQ(filled->Pixel(2, 1), 0x80802000u);

  EXPECT_THROW(CreateEmptyBitmap(1 << 20, 1 << 20, 0), rtl::EOutOfMemory);
}

TEST(BitmapHelpers, GFillRectPremultipliesAndCutsToTheBitmap) {
  struct Case {
    rtl::TRect R;
    rtl::TRect Filled;  // what must change
  } cases[] = {
      {{1, 1, 3, 3}, {1, 1, 3, 3}},
      {{-5, 1, 2, 3}, {0, 1, 2, 3}},  // past the left edge
      {{2, -5, 3, 2}, {2, 0, 3, 2}},  // past the top
      {{3, 1, 99, 2}, {3, 1, 4, 2}},  // past the right
      {{1, 2, 2, 99}, {1, 2, 2, 4}},  // past the bottom
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 4, 4}},
      {{3, 3, 1, 1}, {0, 0, 0, 0}},  // inverted
      {{2, 2, 2, 4}, {0, 0, 0, 0}},  // empty
  };
  for (const Case& c : cases) {
    TBitmap32 bitmap(4, 4);
    GFillRect(bitmap, c.R, 0x80FFFF01);
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 4; ++x) {
        const bool inside =
            x >= c.Filled.Left && x < c.Filled.Right && y >= c.Filled.Top && y < c.Filled.Bottom;
        // 255 at alpha $80 is stored as 128, 1 as 1 (rounded).
        EXPECT_EQ(bitmap.Pixel(x, y), inside ? 0x80808001u : 0u)
            << c.R.Left << "," << c.R.Top << " at " << x << "," << y;
      }
  }
  TBitmap32 device(2, 2, TPixelFormat::pf24bit);
  GFillRect(device, {0, 0, 2, 2}, 0xFF123456);
  EXPECT_EQ(device.Pixel(0, 0) & 0xFFFFFF, 0u);
}

TEST(BitmapHelpers, AlphaWritesTouchOnlyTheAlphaByte) {
  TBitmap32 bitmap(2, 1);
  bitmap.ScanLine(0)[0] = {0x30, 0x20, 0x10, 0x40};  // stored RGB 102030
  bitmap.ScanLine(0)[1] = {0x33, 0x22, 0x11, 0x40};
  GSetAlphaColor(bitmap, 0xFF, 0x00102030);  // the key differs only in alpha
  EXPECT_EQ(bitmap.Pixel(0, 0), 0x40102030u);
  EXPECT_EQ(bitmap.Pixel(1, 0), 0xFF112233u);
  GSetAlpha(bitmap, 0xC0);
  EXPECT_EQ(bitmap.Pixel(0, 0), 0xC0102030u);
  EXPECT_EQ(bitmap.Pixel(1, 0), 0xC0112233u);

  TBitmap32 device(1, 1, TPixelFormat::pf24bit);
  device.ScanLine(0)[0] = {1, 2, 3, 0xFF};
  GSetAlpha(device, 0);
  GSetAlphaColor(device, 0, 0xFFFFFF);
  EXPECT_EQ(device.ScanLine(0)[0].a, 0xFF);
}

// A bitmap whose file holds every byte value survives the string form that images load from.
TEST(BitmapHelpers, BitmapStringKeepsEveryByte) {
  TBitmap32 bitmap(86, 1);
  for (int32_t i = 0; i < 86; ++i)
    bitmap.ScanLine(0)[i] = {uint8_t(3 * i), uint8_t(3 * i + 1), uint8_t(3 * i + 2), 0xFF};
  const rtl::TBytes bytes = BitmaptoBytes(bitmap);
  bool seen[256] = {};
  for (uint8_t b : bytes)
    seen[b] = true;
  ASSERT_EQ(std::count(std::begin(seen), std::end(seen), true), 256);

  const String text = BitmaptoString(bitmap);
  ASSERT_EQ(text.size(), bytes.size());
  const rtl::TRefPtr<TKeptImage> image(new TKeptImage);
  image->OnLoaded(text);
  rtl::TStream& data = *image->GetData();
  rtl::TBytes back(data.Size());
  data.SetPosition(0);
  data.ReadBuffer(back.data(), int64_t(back.size()));
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(image->Format, hifBitmap);
}

// Pillow (python3-pil) reads the bytes back to the straight pixels.
TEST(BitmapHelpers, PillowReadsBitmapBytes) {
  const auto bitmap = CreateEmptyBitmap(3, 2, 0x80FF4000);
  GFillRect(*bitmap, {1, 1, 3, 2}, 0xFF0000FF);
  const std::optional<std::string> hex = tests::PillowRgbaHex(BitmaptoBytes(*bitmap), ".bmp");
  if (!hex) GTEST_SKIP() << "Pillow is not installed";
  // R G B A rows top-down; FF4000 at alpha $80 comes back straight.
  EXPECT_EQ(*hex,
            "ff400080"
            "ff400080"
            "ff400080"
            "ff400080"
            "0000ffff"
            "0000ffff");
}

}  // namespace
}  // namespace vexo
