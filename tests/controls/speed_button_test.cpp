// The HTML speed button: the classic face of each state, its own glyph as a caption image with the
// top-left colour see-through, and the caption centred down the face.
#include <gtest/gtest.h>

#include "standard_fixture.h"
#include "vexo/controls/standard/speed_button.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/graphics.h"
#include "vexo/win/system.h"

namespace vexo::tests {
namespace {

// Captured pixels are 0xAARRGGBB, while brush and control colours are 0x00BBGGRR. The blue here is
// therefore the same colour as the brush value 0x00FF0000 used for the glyph.
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kRed = 0xFFFF0000;

class SpeedButtonTest : public StandardControlsTest {
 protected:
  THtSpeedButton& MakeButton(int32_t Width, int32_t Height) {
    auto& button = Make<THtSpeedButton>(20, 20, Width, Height);
    button.Invalidate();
    return button;
  }
};

// Each case builds a fresh button, brings it into its state, and compares two opposite corners and
// two neighbouring pixels at the centre. The corners tell raised from sunken edges, the centre
// pair a plain face from a checked one.
TEST_F(SpeedButtonTest, EachStateHasItsClassicFace) {
  const uint32_t face = win::GetSysColorArgb(win::COLOR_BTNFACE);
  const uint32_t light = win::GetSysColorArgb(win::COLOR_BTNHIGHLIGHT);
  const uint32_t shadow = win::GetSysColorArgb(win::COLOR_BTNSHADOW);
  const uint32_t dark = win::GetSysColorArgb(win::COLOR_3DDKSHADOW);
  // Red and blue are both C0, so this pixel value matches the control colour 0x00C0FFC0 set below
  // despite the different byte order.
  constexpr uint32_t kFlatColor = 0xFFC0FFC0;
  enum TSetUp { Up, Disabled, Pressed, DownInGroup, FlatRest, FlatHot, FlatDownInGroup };
  const struct {
    TSetUp SetUp;
    const char* Name;
    uint32_t TopLeft, BottomRight, Centre, BesideCentre;
  } cases[] = {
      {Up, "up", light, dark, face, face},
      {Disabled, "disabled", light, dark, face, face},
      {Pressed, "pressed", shadow, light, face, face},
      {DownInGroup, "down in a group: the checked pattern", shadow, light, light, face},
      {FlatRest, "flat at rest: its colour", kFlatColor, kFlatColor, kFlatColor, kFlatColor},
      {FlatHot, "flat and hot: a raised edge", light, shadow, kFlatColor, kFlatColor},
      {FlatDownInGroup, "flat, down in a group", shadow, light, light, face},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    THtSpeedButton& button = MakeButton(40, 24);
    const bool flat = c.SetUp == FlatRest || c.SetUp == FlatHot || c.SetUp == FlatDownInGroup;
    button.SetFlat(flat);
    if (flat) button.SetColor(0x00C0FFC0);
    if (c.SetUp == Disabled) button.SetEnabled(false);
    if (c.SetUp == DownInGroup || c.SetUp == FlatDownInGroup) {
      // The group comes before Down because a VCL speed button with group index 0 does not stay
      // down.
      button.SetGroupIndex(1);
      button.SetDown(true);
    }
    // The press goes wherever the pointer is, so the pointer must be over the button first.
    if (c.SetUp == FlatHot || c.SetUp == Pressed) MoveTo(button, 20, 12);
    if (c.SetUp == Pressed) {
      win::headless::Press(win::headless::TMouseButton::Left);
      vcl::ProcessMessages();
    }
    const std::unique_ptr<gfx::TBitmap32> shot = Shot(button);
    // The centre (20, 12) has an even x + y: the pattern's highlight.
    EXPECT_EQ(shot->Pixel(0, 0), c.TopLeft);
    EXPECT_EQ(shot->Pixel(39, 23), c.BottomRight);
    EXPECT_EQ(shot->Pixel(20, 12), c.Centre);
    // Here x + y is 33, which is odd, so a checked face shows the plain face colour beside the
    // highlight.
    EXPECT_EQ(shot->Pixel(21, 12), c.BesideCentre);
    // The button is held until the shot is taken, then let go so that the next case does not start
    // with it pressed.
    if (c.SetUp == Pressed) win::headless::Release(win::headless::TMouseButton::Left);
    // The next button takes the same place on the form, so the pointer is moved well outside it.
    // Otherwise a case at rest could start hot.
    MoveTo(button, 200, 200);
    delete &button;
  }
}

// A 16 x 16 glyph: red (its top-left colour) round a blue square.
TEST_F(SpeedButtonTest, TheGlyphImageLeavesOutItsTopLeftColour) {
  THtSpeedButton& button = MakeButton(60, 40);
  // This is the button's own bitmap, drawn on in place, which the caption then names as its image
  // source.
  vcl::TBitmap& glyph = button.Glyph();
  glyph.SetSize(16, 16);
  glyph.Canvas().Brush().SetColor(0x000000FF);
  glyph.Canvas().FillRect({0, 0, 16, 16});
  glyph.Canvas().Brush().SetColor(0x00FF0000);
  // Right and bottom are exclusive, so the square covers 4 to 11 both ways: 8 x 8 = 64 pixels, the
  // count expected below.
  glyph.Canvas().FillRect({4, 4, 12, 12});
  button.SetCaption(u"<img src=\"GLYPH\">");
  const std::unique_ptr<gfx::TBitmap32> shot = Shot(button);
  const rtl::TRect all{0, 0, 60, 40};
  EXPECT_EQ(CountPixels(*shot, all, kBlue), 64);
  EXPECT_EQ(CountPixels(*shot, all, kRed), 0);
}

// A 56-pixel-high face and a 26-pixel-high caption (a 10-pixel div in the body's margins).
TEST_F(SpeedButtonTest, TheCaptionIsCentredDownTheFace) {
  THtSpeedButton& button = MakeButton(60, 60);
  button.SetCaption(u"<div style=\"height:10px;background:#0000ff\"></div>");
  const std::unique_ptr<gfx::TBitmap32> shot = Shot(button);
  for (int32_t y = 20; y < 40; ++y) {
    // The face starts below a 2-pixel edge. Centring leaves (56 - 26) / 2 = 15 pixels above the
    // caption, and the body margin adds 8, so blue runs from row 25 to row 34. The loop also
    // checks five rows on either side.
    const bool inside = y >= 2 + 15 + 8 && y < 2 + 15 + 8 + 10;
    EXPECT_EQ(shot->Pixel(30, y) == kBlue, inside) << y;
  }
}

}  // namespace
}  // namespace vexo::tests
