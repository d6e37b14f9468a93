// The panel's vertical bar under a style of the test's own, which paints each part in a colour of
// its own: read back from the window's non-client pixels, with the host's mark on top. Under the
// system style the hook is idle.
#include <gtest/gtest.h>

#include <memory>

#include "panel_fixture.h"
#include "vexo/controls/panel/panel_style_hook.h"
#include "vexo/gfx/pixels.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/style_services.h"
#include "vexo/win/paint.h"

namespace vexo::tests {
namespace {

constexpr uint32_t kTrack = 0xFF202020;
constexpr uint32_t kThumb = 0xFF00C000;
constexpr uint32_t kThumbPressed = 0xFF006000;
constexpr uint32_t kArrow = 0xFFC00000;
constexpr uint32_t kArrowDisabled = 0xFF808080;

class TPartColours final : public vcl::TCustomStyleServices {
 public:
  uint32_t GetSystemColor(uint32_t) const override { return uint32_t(vcl::clNone); }
  void DrawElement(gfx::TBitmap32& Bitmap, vcl::TThemedScrollBar Element,
                   const rtl::TRect& R) const override {
    gfx::Fill(Bitmap, R, ColourOf(Element));
  }

 private:
  static uint32_t ColourOf(vcl::TThemedScrollBar Element) {
    switch (Element) {
      case vcl::tsUpperTrackVertNormal:
        return kTrack;
      case vcl::tsThumbBtnVertNormal:
        return kThumb;
      case vcl::tsThumbBtnVertPressed:
        return kThumbPressed;
      case vcl::tsArrowBtnUpDisabled:
      case vcl::tsArrowBtnDownDisabled:
        return kArrowDisabled;
      default:
        return kArrow;
    }
  }
};

class StyledBarTest : public PanelTest {
 protected:
  ~StyledBarTest() override { vcl::SetStyleServices(nullptr); }

  // The window's pixel at (X, Y) of its bar.
  static uint32_t BarPixel(THtPanel& Panel, int32_t X, int32_t Y) {
    const rtl::TRect bar = win::GetScrollBarRect(Panel.Handle(), win::SB_VERT);
    const win::TWindowBuffer dc = win::GetWindowDC(Panel.Handle());
    const uint32_t pixel = dc.Bitmap->Pixel(bar.Left + X + dc.Origin.X, bar.Top + Y + dc.Origin.Y);
    win::ReleaseDC(Panel.Handle(), dc);
    return pixel;
  }
};

TEST_F(StyledBarTest, TheStyleDrawsThePartsAndTheHostAddsItsMarks) {
  THtPanel& panel = MakePanel(200, 300, hsbAuto, BlockPage(100, 600));
  EXPECT_EQ(panel.StyleHook(), nullptr) << "idle under the system style";
  const uint32_t classicTrack = BarPixel(panel, 8, 250);  // below the thumb before and after
  vcl::SetStyleServices(std::make_shared<TPartColours>());
  int32_t marks = 0;
  panel.OnVScrollBarPaint = [&](THtScrollingStyleHook* Hook, vcl::TCanvas& Canvas) {
    ++marks;
    EXPECT_NE(Hook, nullptr);
    Canvas.Brush().SetColor(vcl::clLime);
    Canvas.FillRect({0, 200, 17, 203});  // in the bar's own coordinates
  };
  panel.Scroll(0, 10, true);  // the bars are set again, and the frame painted
  ASSERT_NE(dynamic_cast<THtScrollingStyleHook*>(panel.StyleHook()), nullptr);
  EXPECT_GT(marks, 0);
  const auto hook = static_cast<THtScrollingStyleHook*>(panel.StyleHook());
  const rtl::TRect bar = hook->VertScrollRect();
  const rtl::TRect thumb = hook->VertSliderRect();
  ASSERT_LT(thumb.Top, thumb.Bottom);
  EXPECT_EQ(BarPixel(panel, 8, 5), kArrow);
  EXPECT_EQ(BarPixel(panel, 8, bar.Bottom - bar.Top - 5), kArrow);
  EXPECT_EQ(BarPixel(panel, 8, thumb.Top - bar.Top + 2), kThumb);
  EXPECT_EQ(BarPixel(panel, 8, thumb.Bottom - bar.Top + 2), kTrack);
  EXPECT_EQ(BarPixel(panel, 8, 201), 0xFF00FF00u) << "the host's mark";

  vcl::SetStyleServices(nullptr);
  panel.Scroll(0, 10, true);
  win::SendMessage(panel.Handle(), win::WM_NCPAINT, 0, 0);
  EXPECT_EQ(panel.StyleHook(), nullptr);
  EXPECT_EQ(BarPixel(panel, 8, 250), classicTrack) << "the classic bar again";
}

// A bar too short for a thumb draws its arrows disabled.
TEST_F(StyledBarTest, WithoutRoomForTheThumbTheArrowsAreDisabled) {
  vcl::SetStyleServices(std::make_shared<TPartColours>());
  THtPanel& panel = MakePanel(200, 36, hsbAuto, BlockPage(100, 600));
  win::SendMessage(panel.Handle(), win::WM_NCPAINT, 0, 0);
  const auto* hook = dynamic_cast<THtScrollingStyleHook*>(panel.StyleHook());
  ASSERT_NE(hook, nullptr);
  const rtl::TRect thumb = hook->VertSliderRect();
  EXPECT_TRUE(thumb.Bottom <= thumb.Top);
  EXPECT_EQ(BarPixel(panel, 8, 3), kArrowDisabled);
}

}  // namespace
}  // namespace vexo::tests
