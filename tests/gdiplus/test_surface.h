// A small image surface to draw on and read pixels back from.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace vexo::gdip::testkit {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

class TTestSurface {
 public:
  TTestSurface(int width, int height)
      : fSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}
  ~TTestSurface() { cairo_surface_destroy(fSurface); }
  TTestSurface(const TTestSurface&) = delete;
  TTestSurface& operator=(const TTestSurface&) = delete;

  cairo_surface_t* Get() const { return fSurface; }

  // Premultiplied 0xAARRGGBB.
  uint32_t Pixel(int x, int y) const {
    cairo_surface_flush(fSurface);
    const uint8_t* row =
        cairo_image_surface_get_data(fSurface) + y * cairo_image_surface_get_stride(fSurface);
    uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, 4);
    return pixel;
  }
  uint8_t Alpha(int x, int y) const { return Pixel(x, y) >> 24; }

  void Fill(uint32_t premultipliedArgb) {
    cairo_surface_flush(fSurface);
    uint8_t* data = cairo_image_surface_get_data(fSurface);
    const int stride = cairo_image_surface_get_stride(fSurface);
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x)
        std::memcpy(data + y * stride + 4 * x, &premultipliedArgb, 4);
    }
    cairo_surface_mark_dirty(fSurface);
  }

  int Width() const { return cairo_image_surface_get_width(fSurface); }
  int Height() const { return cairo_image_surface_get_height(fSurface); }

  // For looking at a failing case.
  void SavePng(const std::string& path) const { cairo_surface_write_to_png(fSurface, path.c_str()); }

 private:
  cairo_surface_t* fSurface;
};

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
