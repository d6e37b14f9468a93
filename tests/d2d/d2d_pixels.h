// A device context drawing on a bitmap, and the same drawing written straight in Cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "vexo/d2d/device_context.h"
#include "vexo/gfx/bitmap32.h"

namespace vexo::d2d::testkit {

constexpr TD3DCOLORVALUE kRed{1, 0, 0, 1};
constexpr TD3DCOLORVALUE kBlue{0, 0, 1, 1};

// A device context targeting a transparent bitmap of its own.
struct TCanvas {
  TCanvas(int32_t width, int32_t height) : Context(new TDeviceContext) {
    Context->CreateBitmap({uint32_t(width), uint32_t(height)}, nullptr, 0,
                          {{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}}, Target);
    Context->SetTarget(Target.Get());
  }
  gfx::TBitmap32& Pixels() const { return *Target->Pixels(); }
  rtl::TRefPtr<TSolidColorBrush> Brush(TD3DCOLORVALUE color) const {
    rtl::TRefPtr<TSolidColorBrush> brush;
    Context->CreateSolidColorBrush(color, nullptr, brush);
    return brush;
  }

  rtl::TRefPtr<TDeviceContext> Context;
  rtl::TRefPtr<TBitmap1> Target;
};

// `draw` run on a transparent Cairo surface of that size.
inline std::unique_ptr<gfx::TBitmap32> CairoDrawing(int32_t width, int32_t height,
                                                    const std::function<void(cairo_t*)>& draw) {
  auto bitmap = std::make_unique<gfx::TBitmap32>(width, height);
  cairo_t* cr = cairo_create(bitmap->Surface());
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(bitmap->Surface());
  return bitmap;
}

// The pixels whose channels differ by more than `tolerance`.
inline int32_t DifferingPixels(const gfx::TBitmap32& a, const gfx::TBitmap32& b, int tolerance = 1) {
  int32_t count = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) {
      const uint32_t p = a.Pixel(x, y), q = b.Pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) {
          ++count;
          break;
        }
      }
    }
  return count;
}

}  // namespace vexo::d2d::testkit
