#include "vexo/view/surface/shadow_blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "blur_reference.h"
#include "vexo/core/base/blur.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

using gfx::TBitmap32;
using gfx::TPixelFormat;

constexpr uint32_t kShadow = 0xC0204080;

// The shape a shadow blur starts from: R filled with the colour, each corner rounded to `radius`.
void FillRoundedRect(TBitmap32& bitmap, const rtl::TRect& R, int32_t radius, uint32_t color) {
  const TRGBA pixel = gfx::PremultiplyColor(color);
  for (int32_t y = std::max(R.Top, 0); y < std::min(R.Bottom, bitmap.Height()); ++y) {
    for (int32_t x = std::max(R.Left, 0); x < std::min(R.Right, bitmap.Width()); ++x) {
      const double cx = std::clamp(x + 0.5, R.Left + double(radius), R.Right - double(radius));
      const double cy = std::clamp(y + 0.5, R.Top + double(radius), R.Bottom - double(radius));
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius) bitmap.ScanLine(y)[x] = pixel;
    }
  }
}

TKernel KernelOf(float radius) {
  TKernel K;
  MakeGaussianKernel(K, std::round(double{radius} * 1e4) / 1e4, 255, 1);
  return K;
}

void PlainBlur(TBitmap32& bitmap, float radius) {
  tests::BlurImageReference(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride() / 4,
                            KernelOf(radius));
}

// The largest channel step between neighbouring entries of the edge profile the bands are made of.
int32_t LargestProfileStep(float radius, int32_t maxBorderRadius) {
  const int32_t f = std::max(2 * maxBorderRadius, int32_t(std::ceil(radius)));
  std::vector<TRGBA> row(8 * f + 1), buffer(row.size());
  std::fill(row.begin() + 2 * f, row.begin() + 6 * f, gfx::PremultiplyColor(kShadow));
  BlurRow(row.data(), 8 * f, KernelOf(radius), buffer.data(), 0, 8 * f, 0, -1);
  int32_t step = 0;
  for (size_t i = 1; i < row.size(); ++i)
    step = std::max({step, std::abs(row[i].a - row[i - 1].a), std::abs(row[i].r - row[i - 1].r),
                     std::abs(row[i].g - row[i - 1].g), std::abs(row[i].b - row[i - 1].b)});
  return step;
}

struct TLargestDifference {
  int32_t Value = 0;
  int32_t X = 0, Y = 0;
};

TLargestDifference Compare(const TBitmap32& a, const TBitmap32& b) {
  TLargestDifference largest;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) {
      const TRGBA p = a.ScanLine(y)[x], q = b.ScanLine(y)[x];
      const int32_t d =
          std::max({std::abs(p.a - q.a), std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (d > largest.Value) largest = {d, x, y};
    }
  return largest;
}

TEST(ShadowBlur, TinyRadiusAndBitmapFormat) {
  TBitmap32 bitmap(20, 20);
  FillRoundedRect(bitmap, {5, 5, 15, 15}, 0, kShadow);
  TBitmap32 before(20, 20);
  gfx::CopyRect(before, {0, 0, 20, 20}, bitmap, {0, 0, 20, 20});
  BlurRect(bitmap, {5, 5, 15, 15}, 0.05f, kShadow, 0, true);
  EXPECT_EQ(Compare(bitmap, before).Value, 0);

  TBitmap32 device(20, 20, TPixelFormat::pf24bit);
  EXPECT_NO_THROW(BlurRect(device, {5, 5, 15, 15}, 0.05f, kShadow, 0, true));
  try {
    BlurRect(device, {5, 5, 15, 15}, 1, kShadow, 0, true);
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Blur only works for 32-bit bitmaps");
  }
}

// Against the plain two-pass blur of the whole bitmap. The band method approximates it: bands end
// 2f from the edge, the right and bottom bands sit one pixel in from a mirror of the left and top
// ones and a narrow profile dims its middle; those stay within one profile step, while a wrong axis,
// band side or shift gives differences near the full colour.
TEST(ShadowBlur, MatchesThePlainBlurWithinAProfileStep) {
  constexpr int32_t kWidth = 260, kHeight = 220;
  const rtl::TRect placements[] = {
      {70, 60, 190, 160},   // inside
      {-40, 60, 190, 160},  // past the left edge
      {70, -40, 190, 160},  // past the top
      {70, 60, 300, 160},   // past the right
      {70, 60, 190, 260},   // past the bottom
  };
  for (const int32_t borderRadius : {0, 4, 12})
    for (const float radius : {1.5f, 5.0f, 20.0f})
      for (const bool oneRadius : {true, false})
        for (const rtl::TRect& R : placements) {
          TBitmap32 ours(kWidth, kHeight), plain(kWidth, kHeight);
          FillRoundedRect(ours, R, borderRadius, kShadow);
          FillRoundedRect(plain, R, borderRadius, kShadow);
          BlurRect(ours, R, radius, kShadow, borderRadius, oneRadius);
          PlainBlur(plain, radius);
          const TLargestDifference d = Compare(ours, plain);
          const int32_t bound = LargestProfileStep(radius, borderRadius) + 2;
          const std::string where = "border radius " + std::to_string(borderRadius) + ", radius " +
                                    std::to_string(radius) + (oneRadius ? ", one" : ", several") + ", R " +
                                    std::to_string(R.Left) + " " + std::to_string(R.Top) + " " +
                                    std::to_string(R.Right) + " " + std::to_string(R.Bottom);
          std::printf("%s: largest difference %d at %d,%d (bound %d)\n", where.c_str(), d.Value, d.X, d.Y,
                      bound);
          EXPECT_LE(d.Value, bound) << where << " at " << d.X << "," << d.Y;
        }
}

TEST(ShadowBlur, WholeAreaMatchesThePlainBlur) {
  TBitmap32 ours(80, 60), plain(80, 60);
  const rtl::TRect R{20, 15, 60, 45};
  FillRoundedRect(ours, R, 6, kShadow);
  FillRoundedRect(plain, R, 6, kShadow);
  BlurRect(ours, R, 4, kShadow, 10000, true);
  PlainBlur(plain, 4);
  EXPECT_LE(Compare(ours, plain).Value, 2);
}

// Huge radii from a document are bounded by the bitmap: nothing is allocated for them and nothing
// is written outside the pixels (run under the address sanitizer).
TEST(ShadowBlur, HugeRadiiAndShapesPastEveryEdge) {
  TBitmap32 bitmap(100, 100);
  FillRoundedRect(bitmap, {10, 10, 90, 90}, 0, kShadow);
  BlurRect(bitmap, {10, 10, 90, 90}, 3, kShadow, INT32_MAX, true);
  BlurRect(bitmap, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 1e30f, kShadow, INT32_MAX, false);
  BlurRect(bitmap, {-5000000, -5000000, 5000000, 5000000}, 2, kShadow, 1000000, true);
  BlurRect(bitmap, {10, 10, 90, 90}, std::nanf(""), kShadow, 0, true);
  for (const rtl::TRect& R :
       {rtl::TRect{-30, 20, 60, 80}, rtl::TRect{20, -30, 80, 60}, rtl::TRect{40, 20, 130, 80},
        rtl::TRect{20, 40, 80, 130}, rtl::TRect{-30, -30, 130, 130}})
    BlurRect(bitmap, R, 6, kShadow, 5, true);
  SUCCEED();
}

}  // namespace
}  // namespace vexo
