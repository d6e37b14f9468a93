// The control layer's image lists and the states of its themed buttons.
#include "vexo/vcl/image_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "vexo/gfx/ico.h"
#include "vexo/gfx/pixels.h"
#include "vexo/vcl/style_services.h"

namespace vexo::vcl {
namespace {

// Given with straight alpha; the list stores premultiplied pixels, so tests undo that before
// comparing with this value.
constexpr uint32_t kHalfRed = 0x80FF0000;
// Fully opaque, so the stored pixel equals this value and can be compared directly.
constexpr uint32_t kBlue = 0xFF0000FF;

// A 4 x 4 list holding one image: translucent red with a blue top-left pixel.
// A component: made on the heap, not copied.
std::unique_ptr<TImageList> OneImageList() {
  auto list = std::make_unique<TImageList>(4, 4);
  gfx::TBitmap32 image(6, 3);  // wider and lower than the list
  gfx::Fill(image, {0, 0, 6, 3}, kHalfRed);
  gfx::Fill(image, {0, 0, 1, 1}, kBlue);
  EXPECT_EQ(list->Add(image), 0);
  return list;
}

TEST(ImageList, AddCutsAndPadsToTheListSize) {
  const auto held = OneImageList();
  const TImageList& list = *held;
  ASSERT_EQ(list.Count(), 1);
  const gfx::TBitmap32& image = *list.Image(0);
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Height(), 4);
  // Column 3 is the last one kept of the six added, and row 2 the last of the three given; row 3
  // of the list's image is padding.
  EXPECT_EQ(gfx::UnpremultiplyPixel(image.ScanLine(2)[3]), kHalfRed);
  EXPECT_EQ(image.Pixel(1, 3), 0u) << "below the added image";
  // An index outside the list, negative ones included, gives null instead of an exception.
  EXPECT_EQ(list.Image(1), nullptr);
  EXPECT_EQ(list.Image(-1), nullptr);
}

TEST(ImageList, BitsPerPixelFollowTheColourDepthOnceThereAreImages) {
  TImageList empty(16, 16);
  empty.SetColorDepth(cd32Bit);
  // Without images the answer is 0, even with a colour depth set.
  EXPECT_EQ(empty.ImageBitsPerPixel(), 0);
  const auto held = OneImageList();
  TImageList& list = *held;
  EXPECT_EQ(list.ImageBitsPerPixel(), 24);  // device-dependent
  list.SetColorDepth(cd32Bit);
  EXPECT_EQ(list.ImageBitsPerPixel(), 32);
}

TEST(ImageList, IconsKeepTheirAlphaOnlyWhenTransparent) {
  const auto held = OneImageList();
  const TImageList& list = *held;
  // The icon comes as the bytes of an ICO file, so it is decoded again to look at its pixels.
  const std::unique_ptr<gfx::TBitmap32> transparent = gfx::DecodeIco(list.GetIcon(0, true));
  ASSERT_NE(transparent, nullptr);
  EXPECT_EQ(gfx::UnpremultiplyPixel(transparent->ScanLine(2)[2]), kHalfRed);
  EXPECT_EQ(transparent->Pixel(0, 0), kBlue);
  const std::unique_ptr<gfx::TBitmap32> opaque = gfx::DecodeIco(list.GetIcon(0, false));
  ASSERT_NE(opaque, nullptr);
  // Half red over black keeps 255 * 128 / 255 = 128 of red, or 0x80, and the alpha becomes FF.
  EXPECT_EQ(opaque->Pixel(2, 2), 0xFF800000u) << "over black";
  // Row 3 is the clear padding, which turns into opaque black.
  EXPECT_EQ(opaque->Pixel(2, 3), 0xFF000000u);
  EXPECT_TRUE(list.GetIcon(1, true).empty());

  // An ICO image is at most 256 pixels on a side, so a width of 300 gives no icon.
  TImageList huge(300, 4);
  huge.Add(gfx::TBitmap32(300, 4));
  EXPECT_TRUE(huge.GetIcon(0, true).empty());
}

TEST(ImageList, DrawBlendsTheImageAtItsPlace) {
  const auto held = OneImageList();
  const TImageList& list = *held;
  gfx::TBitmap32 target(8, 8);
  gfx::Fill(target, {0, 0, 8, 8}, 0xFFFFFFFF);
  list.Draw(0, target, 3, 3);
  // There is no image 5, so this must draw nothing; the check of (2, 2), which such a draw would
  // cover, shows that it did not.
  list.Draw(5, target, 0, 0);
  EXPECT_EQ(target.Pixel(3, 3), kBlue);
  // Target (5, 4) is image pixel (5 - 3, 4 - 3) = (2, 1), half red blended over white.
  EXPECT_EQ(target.Pixel(5, 4), 0xFFFF7F7Fu);
  EXPECT_EQ(target.Pixel(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(target.Pixel(5, 7), 0xFFFFFFFFu) << "the image's clear rows";
}

TEST(ThemedButton, TheStrongestStateNamesTheElement) {
  struct Case {
    bool CheckBox, Checked, Pressed, Hot, Disabled;
    TThemedButton Element;
  };
  // Disabled wins over pressed, pressed over hot, and hot over normal. Checked matters for check
  // boxes alone: the second row is a checked push button and still gives the plain pressed
  // element.
  const Case cases[] = {
      {false, false, false, false, false, tbPushButtonNormal},
      {false, true, true, true, false, tbPushButtonPressed},
      {false, false, true, true, true, tbPushButtonDisabled},
      {true, false, false, true, false, tbCheckBoxUncheckedHot},
      {true, true, false, false, false, tbCheckBoxCheckedNormal},
      {true, true, true, true, false, tbCheckBoxCheckedPressed},
      {true, true, true, false, true, tbCheckBoxCheckedDisabled},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThemedButtonOf(c.CheckBox, c.Checked, c.Pressed, c.Hot, c.Disabled), c.Element)
        << int(c.Element);
}

TEST(StyleServices, TheSystemStyleIsOffAndDrawsNothing) {
  const auto style = StyleServices();
  EXPECT_FALSE(style->Enabled());
  gfx::TBitmap32 target(4, 4);
  // Pixel (1, 1) lies inside this rectangle, so it would change if anything were drawn.
  style->DrawElement(target, tbCheckBoxCheckedNormal, {0, 0, 3, 3});
  EXPECT_EQ(target.Pixel(1, 1), 0u);
}

}  // namespace
}  // namespace vexo::vcl
