/*
 * Measures how far a drawn page is from a reference image by comparing the two pixel by pixel over
 * a fixed frame. DifferingFraction passes both bitmaps through OnWhite, which supplies opaque
 * colours and padding, and Differ then judges the two colours channel by channel.
 */
#include "page_score.h"

#include <algorithm>
#include <cstdlib>

namespace vexo::tests {
namespace {

constexpr int32_t kChannelTolerance = 24;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The premultiplied pixel over white, or white outside the bitmap.
uint32_t OnWhite(const gfx::TBitmap32* Bitmap, int32_t x, int32_t y) {
  if (!Bitmap || x >= Bitmap->Width() || y >= Bitmap->Height()) return kWhite;
  const uint32_t pixel = Bitmap->Pixel(x, y);
  const uint32_t uncovered = 255 - (pixel >> 24);
  uint32_t flat = 0xFF000000;
  // Premultiplied channels already carry their alpha, so only the white showing through is added:
  // 0x80400000 leaves 127 uncovered and becomes 0xFFBF7F7F.
  for (int shift = 0; shift < 24; shift += 8)
    flat |= std::min<uint32_t>(255, ((pixel >> shift) & 0xFF) + uncovered) << shift;
  return flat;
}

bool Differ(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF)) >
        kChannelTolerance)
      return true;
  return false;
}

}  // namespace

double DifferingFraction(const gfx::TBitmap32* Page, const gfx::TBitmap32& Reference) {
  int64_t differing = 0;
  for (int32_t y = 0; y < kSuiteFrameHeight; ++y)
    for (int32_t x = 0; x < kSuiteFrameWidth; ++x)
      differing += Differ(OnWhite(Page, x, y), OnWhite(&Reference, x, y)) ? 1 : 0;
  return static_cast<double>(differing) / (kSuiteFrameWidth * kSuiteFrameHeight);
}

}  // namespace vexo::tests
