/*
 * Tests the building of a Gaussian kernel and the blurring of one pixel row with it.
 * MakeGaussianKernel fills a TKernel, whose Size and weights BlurRow then applies in place, with a
 * caller's buffer as long as the row. The results are held against a float reference, or against
 * the original row where pixels must not change. The last two arguments of BlurRow bound an inner
 * span to skip, and 1, 0 makes that span empty.
 */
#include "vexo/core/base/blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "blur_reference.h"

namespace vexo {
namespace {

// Adds the weights for the offsets -Size..Size, which are 2 * Size + 1 terms. A total of 16777215
// stands for a weight of one.
int64_t BlurTestIWeightSum(const TKernel& K) {
  int64_t sum = 0;
  for (int32_t j = -K.Size; j <= K.Size; ++j)
    sum += K.IWeight(j);
  return sum;
}

// BlurReferenceRange over first..stop; the rest of the row stays as it is.
std::vector<TRGBA> BlurTestFloatReference(const std::vector<TRGBA>& row, const TKernel& K, int32_t first,
                                          int32_t stop) {
  std::vector<TRGBA> out = row;
  tests::BlurReferenceRange(row.data(), K, first, stop, out.data());
  return out;
}

int BlurTestMaxDifference(const TRGBA& x, const TRGBA& y) {
  // The channel bytes are promoted to int before the subtraction, so 3 - 5 gives -2 and a
  // difference of 2 instead of wrapping to 254.
  return std::max({std::abs(x.b - y.b), std::abs(x.g - y.g), std::abs(x.r - y.r), std::abs(x.a - y.a)});
}

TEST(MakeGaussianKernel, NormalisedSymmetricAndShrunkToTheDataRange) {
  int32_t previousSize = 0;
  for (double radius : {0.5, 1.0, 2.5, 5.0, 10.0, 30.0}) {
    TKernel K;
    MakeGaussianKernel(K, radius, 255, 1);
    EXPECT_GE(K.Size, 1);
    EXPECT_LE(K.Size, kKernelMaxSize);
    // The radii rise through the loop, so the kernel may keep its size from one to the next but
    // must not shrink.
    EXPECT_GE(K.Size, previousSize) << radius;
    previousSize = K.Size;
    // With a Size of 2 there are five weights, so the total has to lie within 16777215..16777220.
    EXPECT_GE(BlurTestIWeightSum(K), 16777215) << radius;
    EXPECT_LE(BlurTestIWeightSum(K), 16777215 + 2 * K.Size + 1) << radius;  // ceil adds below one each
    float sum = 0;
    for (int32_t j = -K.Size; j <= K.Size; ++j) {
      sum += K.Weight(j);
      EXPECT_EQ(K.IWeight(j), K.IWeight(-j)) << radius;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f) << radius;
  }
  TKernel K;
  MakeGaussianKernel(K, 1, 255, 1);
  EXPECT_EQ(K.Size, 2);  // the tail sum passes 1/510 while taking j = 3, which goes too
}

TEST(MakeGaussianKernel, RadiusZeroOrBelowGivesTheIdentity) {
  for (double radius : {0.0, -2.0}) {
    TKernel K;
    MakeGaussianKernel(K, radius, 255, 1);
    EXPECT_EQ(K.Size, 1);
    EXPECT_EQ(K.IWeight(-1), 0);
    EXPECT_EQ(K.IWeight(0), 16777215);
    EXPECT_EQ(K.IWeight(1), 0);
    // Dividing by a radius of zero would give 0 / 0 at the centre, which is NaN. The float weights
    // are therefore checked as well as the integer ones.
    for (float w : K.Weights)
      EXPECT_FALSE(std::isnan(w));
  }
}

TEST(BlurRow, MatchesAFloatGaussianWithinOne) {
  // The fixed seed gives the same row on each run, so a failing radius and pixel can be
  // reproduced.
  std::mt19937 random(7);
  std::vector<TRGBA> row(200);
  for (auto& px : row) {
    px = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
          static_cast<uint8_t>(random())};
  }
  std::vector<TRGBA> buffer(row.size());
  for (int32_t radius = 1; radius <= 30; ++radius) {
    TKernel K;
    MakeGaussianKernel(K, radius, 255, 1);
    const std::vector<TRGBA> expected = BlurTestFloatReference(row, K, 20, 179);
    std::vector<TRGBA> blurred = row;
    // The second argument is the last index, 199, and not the count of 200.
    BlurRow(blurred.data(), 199, K, buffer.data(), 20, 179, 1, 0);
    for (size_t i = 0; i < row.size(); ++i) {
      ASSERT_LE(BlurTestMaxDifference(blurred[i], expected[i]), 1) << "radius " << radius << " pixel " << i;
    }
    for (int32_t i : {0, 19, 180, 199})
      EXPECT_EQ(blurred[i], row[i]);  // outside first..stop
  }
}

TEST(BlurRow, UniformRowsAndEdgesStayPut) {
  TKernel K;
  MakeGaussianKernel(K, 3, 255, 1);
  // White around a dark stretch: the stretch's neighbours repeat its own edge pixels.
  std::vector<TRGBA> row(40, TRGBA{255, 255, 255, 255});
  // The end of std::fill is exclusive, so the dark stretch is pixels 10..29, the same range as the
  // first and stop given to BlurRow. If they differed by a pixel, white would blend in.
  std::fill(row.begin() + 10, row.begin() + 30, TRGBA{0x40, 0x80, 0xC0, 0xFF});
  std::vector<TRGBA> buffer(row.size());
  const std::vector<TRGBA> original = row;
  BlurRow(row.data(), 39, K, buffer.data(), 10, 29, 1, 0);
  EXPECT_EQ(row, original);
}

TEST(BlurRow, SkipsTheInnerSpanOnlyInTheMiddleStretch) {
  TKernel K;
  MakeGaussianKernel(K, 2, 255, 1);
  // Neighbouring pixels differ everywhere, so blurring shows at each one, and a pixel equal to its
  // original has been skipped.
  std::vector<TRGBA> row(60);
  for (size_t i = 0; i < row.size(); ++i)
    row[i] = i % 2 ? TRGBA{255, 255, 255, 255} : TRGBA{};
  std::vector<TRGBA> buffer(row.size());
  const std::vector<TRGBA> original = row;
  BlurRow(row.data(), 59, K, buffer.data(), 0, 59, 0, 59);
  for (int32_t i = 0; i < 60; ++i) {
    // These are the pixels whose whole window i - Size..i + Size fits into the row. The span 0..59
    // covers the ends too, but they are blurred all the same.
    const bool middle = i >= K.Size && i <= 59 - K.Size;
    EXPECT_EQ(row[i] == original[i], middle) << i;
  }
}

TEST(BlurRow, ClampsTheRangeToTheRow) {
  TKernel K;
  MakeGaussianKernel(K, 5, 255, 1);
  std::vector<TRGBA> row(10, TRGBA{9, 9, 9, 9});
  row[4] = {200, 200, 200, 200};
  std::vector<TRGBA> buffer(row.size());
  // The range -50..500 has to shrink to 0..9, because row and buffer hold just ten pixels. The
  // bright pixel 4 then loses value and pixel 0 gains some.
  BlurRow(row.data(), 9, K, buffer.data(), -50, 500, 1, 0);
  EXPECT_LT(row[4].r, 200);
  EXPECT_GT(row[0].r, 9);
  BlurRow(row.data(), 9, K, buffer.data(), 6, 5, 1, 0);  // empty range: nothing happens
}

}  // namespace
}  // namespace vexo
