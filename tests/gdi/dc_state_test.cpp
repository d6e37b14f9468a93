/*
 * Checks the state a device context carries apart from its pixels: saved states, the world
 * transform, and the capabilities it reports with and without a bitmap. Saved states form a stack
 * numbered from 1, and restoring one discards it together with those saved after it. Transforms
 * need the advanced graphics mode to be set first.
 */
#include <gtest/gtest.h>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/errors.h"

namespace vexo::gdi {
namespace {

// The text colour stands for the whole state, with a different red value before each save to show
// which level came back.
TEST(GdiState, RestoreDCBringsBackNestedStates) {
  gfx::TBitmap32 bitmap(8, 8);
  auto dc = TDC::Bitmap(bitmap);
  dc->SetTextColor(RGB(1, 0, 0));
  EXPECT_EQ(dc->SaveDC(), 1);
  dc->SetTextColor(RGB(2, 0, 0));
  EXPECT_EQ(dc->SaveDC(), 2);
  dc->SetTextColor(RGB(3, 0, 0));
  EXPECT_EQ(dc->SaveDC(), 3);
  dc->SetTextColor(RGB(4, 0, 0));

  // A negative number counts back from the latest save, so -1 restores the third state and removes
  // it.
  EXPECT_TRUE(dc->RestoreDC(-1));
  EXPECT_EQ(dc->TextColor(), RGB(3, 0, 0));
  EXPECT_TRUE(dc->RestoreDC(1));
  EXPECT_EQ(dc->TextColor(), RGB(1, 0, 0));
  // State 2 went with the restore of 1.
  SetLastError(0);
  EXPECT_FALSE(dc->RestoreDC(2));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The stack is empty by now, so a relative restore fails too. Zero names no state in either way
  // of counting.
  EXPECT_FALSE(dc->RestoreDC(-1));
  EXPECT_FALSE(dc->RestoreDC(0));
  // Numbering follows the depth of the stack and starts at 1 again once it is empty.
  EXPECT_EQ(dc->SaveDC(), 1);
}

TEST(GdiState, CompatibleModeRefusesTransforms) {
  auto dc = TDC::CreateScreenCompatible();
  SetLastError(0);
  EXPECT_FALSE(dc->SetWorldTransform({2, 0, 0, 2, 0, 0}));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Even a reset to identity is refused in this mode, though it would change nothing.
  EXPECT_FALSE(dc->ModifyWorldTransform({}, TWorldTransformMode::Identity));
  EXPECT_EQ(dc->GetWorldTransform(), TXForm());
}

TEST(GdiState, LeftMultiplyAppliesTheGivenTransformFirst) {
  auto dc = TDC::CreateScreenCompatible();
  dc->SetGraphicsMode(TGraphicsMode::Advanced);
  // The six numbers give x' = 2x + 10 and y' = 3y + 20. Unequal scales and offsets make the two
  // orders of multiplication end in different matrices.
  const TXForm scale{2, 0, 0, 3, 10, 20};
  const TXForm rotate{0, 1, -1, 0, 5, 7};  // 90 degrees, then (5, 7)

  ASSERT_TRUE(dc->SetWorldTransform(scale));
  ASSERT_TRUE(dc->ModifyWorldTransform(rotate, TWorldTransformMode::LeftMultiply));
  // Rotate, then scale: (x, y) -> (-y, x) + (5, 7) -> (2(-y + 5) + 10, 3(x + 7) + 20).
  EXPECT_EQ(dc->GetWorldTransform(), (TXForm{0, 3, -2, 0, 20, 41}));

  ASSERT_TRUE(dc->SetWorldTransform(scale));
  ASSERT_TRUE(dc->ModifyWorldTransform(rotate, TWorldTransformMode::RightMultiply));
  // Scale, then rotate: (2x + 10, 3y + 20) -> (-(3y + 20) + 5, 2x + 10 + 7).
  EXPECT_EQ(dc->GetWorldTransform(), (TXForm{0, 2, -3, 0, -15, 17}));

  // Identity mode ignores the transform passed along with it.
  ASSERT_TRUE(dc->ModifyWorldTransform(rotate, TWorldTransformMode::Identity));
  EXPECT_EQ(dc->GetWorldTransform(), TXForm());
}

TEST(GdiState, DeviceCapsOfBitmapAndEmptyContexts) {
  gfx::TBitmap32 bitmap(40, 30);
  auto dc = TDC::Bitmap(bitmap);
  EXPECT_EQ(dc->GetDeviceCaps(TDeviceCap::HorzRes), 40);
  EXPECT_EQ(dc->GetDeviceCaps(TDeviceCap::VertRes), 30);
  EXPECT_EQ(dc->GetDeviceCaps(TDeviceCap::LogPixelsX), 96);
  EXPECT_EQ(dc->GetDeviceCaps(TDeviceCap::ShadeBlendCaps), SB_CONST_ALPHA | SB_PIXEL_ALPHA);
  // The reported blend capabilities can be overridden, which lets a context pose as a device
  // without alpha blending.
  dc->SetShadeBlendCaps(0);
  EXPECT_EQ(dc->GetDeviceCaps(TDeviceCap::ShadeBlendCaps), 0);

  auto empty = TDC::CreateScreenCompatible();
  EXPECT_FALSE(empty->HasPixels());
  EXPECT_EQ(empty->GetDeviceCaps(TDeviceCap::LogPixelsY), 96);
  // Returns the bitmap selected before, which is null for a context that had none. From here on
  // the size comes from the new bitmap.
  EXPECT_EQ(empty->SelectBitmap(&bitmap), nullptr);
  EXPECT_TRUE(empty->HasPixels());
  EXPECT_EQ(empty->GetDeviceCaps(TDeviceCap::HorzRes), 40);
}

}  // namespace
}  // namespace vexo::gdi
