// Hints: the hint window's kind of window, the custom hint's size, its placement at the screen's
// edges and its painting hooks.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/vcl/hints.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/messages.h"
#include "vexo/win/headless.h"
#include "vexo/win/window.h"

namespace vexo::vcl {
namespace {

// A hint whose window is always 100 x 40, that counts its paints.
class TFixedHint : public TBalloonHint {
 public:
  using TBalloonHint::TBalloonHint;
  int32_t Paints = 0;

  // Sets the size alone and keeps the position, which ShowHint then works out from this size.
  void SetHintSize(TCustomHintWindow& HintWindow) override {
    HintWindow.SetBounds(HintWindow.Left(), HintWindow.Top(), 100, 40);
  }
  void PaintHint(TCustomHintWindow& HintWindow) override {
    ++Paints;
    // The base still paints, so counting does not change what the hint shows.
    TBalloonHint::PaintHint(HintWindow);
  }
};

class Hints : public ::testing::Test {
 protected:
  // The expected bounds in the tests below depend on this size: 800 is the right edge and 600 the
  // bottom.
  void SetUp() override { win::headless::SetScreenSize(800, 600); }
};

TEST_F(Hints, AHintWindowIsATopMostPopUpShownWithoutActivation) {
  THintWindow window(nullptr);
  window.ActivateHint({10, 20, 60, 40}, u"tip");
  // The style is a set of bits, so each flag is tested by itself and others may be set too.
  const uint32_t style = win::GetWindowStyle(window.Handle());
  EXPECT_TRUE(style & win::WS_POPUP);
  EXPECT_TRUE(style & win::WS_BORDER);
  EXPECT_TRUE(win::headless::IsTopMost(window.Handle()));
  EXPECT_TRUE(win::IsWindowVisible(window.Handle()));
  EXPECT_NE(win::headless::Focus(), window.Handle()) << "not activated";
  EXPECT_EQ(window.BoundsRect(), (rtl::TRect{10, 20, 60, 40}));
  EXPECT_EQ(window.Caption(), u"tip");
}

TEST_F(Hints, TheHintShowsBelowThePointCentredAndStaysOnTheScreen) {
  TFixedHint hint(nullptr);
  struct TCase {
    rtl::TPoint Point;
    rtl::TRect Bounds;
    bool PopAbove;
  } const cases[] = {
      {{400, 300}, {350, 300, 450, 340}, false},
      {{400, 580}, {350, 540, 450, 580}, true},   // above: below would leave the bottom
      {{400, 560}, {350, 560, 450, 600}, false},  // just fits
      {{20, 100}, {0, 100, 100, 140}, false},     // pushed right of the left edge
      {{790, 100}, {700, 100, 800, 140}, false},  // pushed left of the right edge
  };
  // The same hint is shown again for each point. It is centred with its top at the point: x 400
  // gives 400 - 50 = 350. From y 580 it would end at 620, past 600, so it goes above, from 540 to
  // 580. At x 20 the left edge would be -30 and becomes 0; at x 790 the right edge would be 840
  // and is pulled back to 800.
  for (const TCase& c : cases) {
    hint.ShowHint(c.Point);
    ASSERT_NE(hint.HintWindow(), nullptr);
    EXPECT_EQ(hint.HintWindow()->BoundsRect(), c.Bounds) << c.Point.X << "," << c.Point.Y;
    EXPECT_EQ(hint.HintWindow()->PopAbove(), c.PopAbove) << c.Point.X << "," << c.Point.Y;
    EXPECT_TRUE(hint.Showing());
  }
  EXPECT_EQ(win::headless::ColorKey(hint.HintWindow()->Handle()), 0x00FF00) << "layered, lime keyed out";
  // Waiting paint messages are handled here, so the count is read only afterwards.
  ProcessMessages();
  EXPECT_GT(hint.Paints, 0) << "painted through PaintHint";
  hint.HideHint();
  EXPECT_FALSE(hint.Showing());
}

TEST_F(Hints, TheDefaultSizeHoldsTheTextAndTheImage) {
  TBalloonHint hint(nullptr);
  hint.SetTitle(u"Title");
  hint.ShowHint({100, 100});
  // Copied, because the next ShowHint changes the window's bounds.
  const rtl::TRect titleOnly = hint.HintWindow()->BoundsRect();
  hint.SetDescription(u"A longer description");
  hint.ShowHint({100, 100});
  const rtl::TRect both = hint.HintWindow()->BoundsRect();
  EXPECT_GT(both.Right - both.Left, titleOnly.Right - titleOnly.Left);
  EXPECT_EQ(both.Bottom - both.Top - 8, 2 * (titleOnly.Bottom - titleOnly.Top - 8)) << "two lines + 8";

  auto images = std::make_unique<TImageList>(20, 30);
  images->Add(gfx::TBitmap32(20, 30));
  hint.SetImages(images.get());
  hint.SetImageIndex(0);
  hint.ShowHint({100, 100});
  const rtl::TRect withImage = hint.HintWindow()->BoundsRect();
  // The image adds its width of 20 and a gap of 4.
  EXPECT_EQ(withImage.Right - withImage.Left, both.Right - both.Left + 24);
  // At least the image's height of 30 plus 4; taller text may make it more.
  EXPECT_GE(withImage.Bottom - withImage.Top, 34);
  // The list goes while the hint still refers to it. The hint must drop its pointer, and the next
  // showing returns to the size of the text alone.
  images.reset();
  EXPECT_EQ(hint.Images(), nullptr) << "forgotten when freed";
  hint.ShowHint({100, 100});
  EXPECT_EQ(hint.HintWindow()->BoundsRect(), both);
}

}  // namespace
}  // namespace vexo::vcl
