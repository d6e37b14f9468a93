#include "vexo/style/draw/base_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scale_only_surface.h"

namespace vexo {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(BaseSurface, SetClipRectRoundsHalvesToEvenAndSaturates) {
  tests::TScaleOnlySurface surface;
  surface.SetClipRect(0.5f, 1.5f, 2.5f, 1e30f);
  EXPECT_EQ(surface.ClipRect, (rtl::TRect{0, 2, 2, INT32_MAX}));
  surface.SetClipRect(-1e30f, kNaN, -0.5f, 3.49f);
  EXPECT_EQ(surface.ClipRect, (rtl::TRect{INT32_MIN, 0, 0, 3}));
}

TEST(BaseSurface, InViewAgainstTheClip) {
  tests::TScaleOnlySurface surface;
  surface.SetClipRect(10, 20, 110, 220);
  struct Case {
    rtl::TRectF R;
    bool Visible;
  } cases[] = {
      {{20, 30, 40, 50}, true},
      {{0, 0, 10, 20}, true},          // touches the top-left corner
      {{110, 220, 130, 240}, true},    // touches the bottom-right corner
      {{0, 0, 9.9f, 100}, false},      // left of the clip
      {{111, 30, 130, 50}, false},     // right of it
      {{20, 0, 40, 19.5f}, false},     // above
      {{20, 220.5f, 40, 300}, false},  // below
      {{kNaN, kNaN, kNaN, kNaN}, true},
      {{500, 30, kNaN, 50}, false},  // a NaN side does not hide what the others decide
  };
  for (const Case& c : cases)
    EXPECT_EQ(surface.InView(c.R), c.Visible)
        << c.R.Left << " " << c.R.Top << " " << c.R.Right << " " << c.R.Bottom;
  // The integer form converts and asks the same question.
  EXPECT_TRUE(surface.InView(rtl::TRect{0, 0, 10, 20}));
  EXPECT_FALSE(surface.InView(rtl::TRect{0, 0, 9, 20}));
}

TEST(BaseSurface, AnUnsetClipShowsEverything) {
  tests::TScaleOnlySurface surface;
  surface.SetClipRect(-1, -1, -1, -1);
  EXPECT_TRUE(surface.InView(rtl::TRectF{1000, 1000, 2000, 2000}));
  EXPECT_TRUE(surface.InView(rtl::TRectF{-50, -50, -20, -20}));
  // A clip of one negative column is set, not unset.
  surface.SetClipRect(-2, -1, -1, -1);
  EXPECT_FALSE(surface.InView(rtl::TRectF{1000, 1000, 2000, 2000}));
}

TEST(BaseSurface, PagedInViewAsksOnlyThePageHeight) {
  tests::TScaleOnlySurface surface;
  surface.fPaged = true;
  surface.PageHeightPixels = 1000;
  surface.SetClipRect(0, 0, 10, 10);  // not consulted when paged
  EXPECT_TRUE(surface.InView(rtl::TRectF{500, 500, 600, 600}));
  EXPECT_TRUE(surface.InView(rtl::TRectF{0, 1000, 10, 1010}));
  EXPECT_FALSE(surface.InView(rtl::TRectF{0, 1000.5f, 10, 1010}));
  EXPECT_TRUE(surface.InView(rtl::TRectF{0, -10, 10, 0}));
  EXPECT_FALSE(surface.InView(rtl::TRectF{0, -10, 10, -0.5f}));
  EXPECT_TRUE(surface.InView(rtl::TRectF{0, kNaN, 10, kNaN}));
}

}  // namespace
}  // namespace vexo
