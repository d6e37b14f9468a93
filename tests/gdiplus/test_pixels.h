// Reading and comparing the pixels the tests draw.
#pragma once

#include <cstdint>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"

namespace vexo::gdip::testkit {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

inline uint8_t Alpha(const gfx::TBitmap32& bitmap, int x, int y) {
  return bitmap.Pixel(x, y) >> 24;
}

inline void FillBitmap(gfx::TBitmap32& bitmap, uint32_t color) {
  gfx::Fill(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, color);
}

// Channel `shift` (0 blue, 8 green, 16 red, 24 alpha) of a pixel.
inline int Channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

// True when every channel of a and b differs by at most `tolerance`.
inline bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = Channel(a, shift) - Channel(b, shift);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

}  // namespace vexo::gdip::testkit
