/*
 * Reads and writes PNG files and compares bitmaps in two ways: exactly, position by position, or
 * loosely, where a pixel may match a close neighbour in the reference. MismatchedPixels and
 * MismatchImage both ask MatchesNearby, so the pixels painted red are the ones counted.
 */
#include "pixel_compare.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"

namespace vexo::tests {
namespace {

// A channel difference of exactly 32 still passes, because Near rejects only larger ones.
constexpr int32_t kChannelTolerance = 32;

// Searches the 3 x 3 block of reference pixels around x, y, so an edge shifted by one pixel still
// matches. The search runs from Ours to Reference, and swapping the two can change the result.
bool MatchesNearby(const gfx::TBitmap32& Ours, const gfx::TBitmap32& Reference, int32_t x, int32_t y) {
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) {
      const int32_t rx = x + dx;
      const int32_t ry = y + dy;
      // Neighbours outside the reference are skipped, which leaves four candidates at a corner.
      // Where Ours is larger, a pixel more than one step past the reference's edge has none and
      // counts as mismatched.
      if (rx >= 0 && ry >= 0 && rx < Reference.Width() && ry < Reference.Height() &&
          Near(Ours.Pixel(x, y), Reference.Pixel(rx, ry), kChannelTolerance))
        return true;
    }
  return false;
}

}  // namespace

std::unique_ptr<gfx::TBitmap32> ReadPng(const std::string& Path) {
  std::ifstream file(Path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return gfx::DecodePngBitmap(bytes);
}

void WritePng(const gfx::TBitmap32& Bitmap, const std::string& Path) {
  const rtl::TBytes png = gfx::EncodePng(gfx::ImageOfBitmap(Bitmap));
  std::ofstream(Path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

bool Near(uint32_t a, uint32_t b, int32_t Tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    // The bytes are widened to signed integers first, so a smaller minus a larger one gives a
    // negative number for abs and does not wrap.
    const int32_t da = static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF);
    if (std::abs(da) > Tolerance) return false;
  }
  return true;
}

int32_t DifferingPixels(const gfx::TBitmap32& a, const gfx::TBitmap32& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int32_t count = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      count += a.Pixel(x, y) != b.Pixel(x, y);
  return count;
}

int32_t MismatchedPixels(const gfx::TBitmap32& Ours, const gfx::TBitmap32& Reference) {
  int32_t failed = 0;
  for (int32_t y = 0; y < Ours.Height(); ++y)
    for (int32_t x = 0; x < Ours.Width(); ++x)
      if (!MatchesNearby(Ours, Reference, x, y)) ++failed;
  return failed;
}

std::unique_ptr<gfx::TBitmap32> MismatchImage(const gfx::TBitmap32& Ours, const gfx::TBitmap32& Reference) {
  auto diff = std::make_unique<gfx::TBitmap32>(Ours.Width(), Ours.Height());
  for (int32_t y = 0; y < Ours.Height(); ++y)
    for (int32_t x = 0; x < Ours.Width(); ++x) {
      // Three quarters of the way to white.
      const uint32_t p = Ours.Pixel(x, y);
      // The loop stops before the top byte, which stays opaque. A channel of 0 becomes 765 / 4 =
      // 191, and 255 stays 255.
      uint32_t faded = 0xFF000000;
      for (int shift = 0; shift < 24; shift += 8)
        faded |= ((((p >> shift) & 0xFF) + 3 * 255) / 4) << shift;
      gfx::Fill(*diff, {x, y, x + 1, y + 1}, MatchesNearby(Ours, Reference, x, y) ? faded : 0xFFFF0000);
    }
  return diff;
}

}  // namespace vexo::tests
