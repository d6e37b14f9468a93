// Form controls through the installed control style, and image-list items as icon and bitmap data.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "element_color_style.h"
#include "pillow_reader.h"
#include "vexo/gfx/ico.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/style_services.h"
#include "vexo/view.h"
#include "vexo/win/system.h"

namespace vexo {
namespace {

constexpr uint32_t kPage = 0xFFFFFFFF;

using TTestStyle = tests::TElementColorStyle;

class GPControlsTest : public ::testing::Test {
 protected:
  GPControlsTest() : Target(40, 40) { Canvas.reset(THtCanvasGP::StaticClass().CreateFromCanvas(&Target)); }
  ~GPControlsTest() override { vcl::SetStyleServices(nullptr); }
  void Begin(float Scale) {
    gfx::Fill(Target, {0, 0, 40, 40}, kPage);
    Canvas->BeginScene({0, 0, 40, 40}, {0, 0, 40, 40}, 0, 0, Scale);
  }

  gfx::TBitmap32 Target;
  std::unique_ptr<THtCanvas> Canvas;
};

TEST_F(GPControlsTest, InstalledStyleDrawsTheStrongestState) {
  vcl::SetStyleServices(std::make_shared<TTestStyle>());
  Begin(1);
  Canvas->DrawCheck({2, 2, 14, 14}, true, true, true, true);
  Canvas->DrawButton({20, 2, 38, 14}, false, true, true, false);
  EXPECT_EQ(Target.Pixel(5, 5), TTestStyle::ColorOf(vcl::tbCheckBoxCheckedDisabled));
  EXPECT_EQ(Target.Pixel(25, 5), TTestStyle::ColorOf(vcl::tbPushButtonPressed));
  // The element gets the bitmap less its last column and row.
  EXPECT_EQ(Target.Pixel(13, 5), kPage);
  EXPECT_EQ(Target.Pixel(12, 5), TTestStyle::ColorOf(vcl::tbCheckBoxCheckedDisabled));
}

// Far from scale 1 a themed check box would not fit its box: the classic one is drawn, while a
// push button keeps the style.
TEST_F(GPControlsTest, ScaledCheckBoxFallsBackToTheClassicLook) {
  vcl::SetStyleServices(std::make_shared<TTestStyle>());
  Begin(1.5f);
  Canvas->DrawCheck({2, 2, 8, 8}, false, false, false, false);
  Canvas->DrawButton({14, 2, 24, 8}, false, false, false, false);
  EXPECT_EQ(Target.Pixel(7, 7), win::GetSysColorArgb(win::COLOR_WINDOW));
  EXPECT_EQ(Target.Pixel(27, 7), TTestStyle::ColorOf(vcl::tbPushButtonNormal));
}

// A 4 x 4 list whose image is translucent red with a blue top-left pixel and a clear last row.
std::unique_ptr<vcl::TImageList> RedBlueList(vcl::TDrawingStyle Style, vcl::TColorDepth Depth) {
  auto list = std::make_unique<vcl::TImageList>(4, 4);
  list->SetDrawingStyle(Style);
  list->SetColorDepth(Depth);
  gfx::TBitmap32 image(4, 3);
  gfx::Fill(image, {0, 0, 4, 3}, 0x80FF0000);
  gfx::Fill(image, {0, 0, 1, 1}, 0xFF0000FF);
  list->Add(image);
  return list;
}

TEST(GPImageListItems, IconBytesAreTransparentForTransparentOr32BitLists) {
  const THtCanvasClass& meta = THtCanvasGP::StaticClass();
  struct Case {
    vcl::TDrawingStyle Style;
    vcl::TColorDepth Depth;
    uint32_t Translucent;  // the red pixel as the icon holds it, straight
  };
  for (const Case& c :
       {Case{vcl::dsNormal, vcl::cdDeviceDependent, 0xFF800000},
        Case{vcl::dsTransparent, vcl::cd24Bit, 0x80FF0000}, Case{vcl::dsNormal, vcl::cd32Bit, 0x80FF0000}}) {
    const auto list = RedBlueList(c.Style, c.Depth);
    const std::unique_ptr<gfx::TBitmap32> icon = gfx::DecodeIco(meta.ImageListItemtoBytes(list.get(), 0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(gfx::UnpremultiplyPixel(icon->ScanLine(1)[1]), c.Translucent) << c.Style << " " << c.Depth;
    EXPECT_TRUE(meta.ImageListItemtoBytes(list.get(), 1).empty());
  }
  rtl::TObject other;
  EXPECT_THROW(meta.ImageListItemtoBytes(&other, 0), rtl::EInvalidCast);
  EXPECT_THROW(meta.ImageListItemtoString(&other, 0), rtl::EInvalidCast);
}

TEST(GPImageListItems, PillowReadsTheIconBytes) {
  const auto list = RedBlueList(vcl::dsTransparent, vcl::cd32Bit);
  const std::optional<std::string> hex =
      tests::PillowRgbaHex(THtCanvasGP::StaticClass().ImageListItemtoBytes(list.get(), 0), ".ico");
  if (!hex) GTEST_SKIP() << "Pillow is not installed";
  std::string expected = "0000ffff";
  for (int i = 1; i < 12; ++i)
    expected += "ff000080";
  for (int i = 0; i < 4; ++i)
    expected += "00000000";
  EXPECT_EQ(*hex, expected);
}

// Every byte value of the bitmap file passes through the string and loads back as the same image;
// the transparent drawing style keeps clear pixels clear, the others make every pixel opaque.
TEST(GPImageListItems, BitmapStringLoadsBackAsTheItem) {
  for (const vcl::TDrawingStyle style : {vcl::dsNormal, vcl::dsTransparent}) {
    vcl::TImageList list(16, 16);
    list.SetDrawingStyle(style);
    gfx::TBitmap32 image(16, 16);
    for (int i = 0; i < 256; ++i)
      image.ScanLine(i / 16)[i % 16] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0xFF};
    gfx::Fill(image, {0, 15, 4, 16}, 0xFF000000);
    gfx::Fill(image, {4, 15, 8, 16}, 0);
    list.Add(image);
    const String text = THtCanvasGP::StaticClass().ImageListItemtoString(&list, 0);
    std::set<char16_t> units(text.begin(), text.end());
    ASSERT_EQ(units.size(), 256u);
    ASSERT_LE(*units.rbegin(), u'\u00FF');
    EXPECT_TRUE(THtCanvasGP::StaticClass().ImageListItemtoString(&list, 1).empty());

    const rtl::TRefPtr<THtImage> loaded = THtImageGP::StaticClass().Create(rtl::TBytes{});
    loaded->OnLoaded(text);
    ASSERT_EQ(loaded->Width, 16);
    gfx::TBitmap32 drawn(16, 16);
    std::unique_ptr<THtCanvas> canvas(THtCanvasGP::StaticClass().CreateFromCanvas(&drawn));
    canvas->BeginScene({0, 0, 16, 16}, {0, 0, 16, 16}, 0, 0, 1);
    canvas->DrawImage(*loaded, {0, 0, 16, 16}, 1);
    canvas->EndScene();
    for (int i = 0; i < 15 * 16; ++i)
      ASSERT_EQ(drawn.Pixel(i % 16, i / 16), image.Pixel(i % 16, i / 16)) << i;
    EXPECT_EQ(drawn.Pixel(1, 15), 0xFF000000u) << "opaque black";
    EXPECT_EQ(drawn.Pixel(5, 15), style == vcl::dsTransparent ? 0u : 0xFF000000u) << "clear";
  }
}

}  // namespace
}  // namespace vexo
