/*
 * Owns a Cairo image surface and gives direct access to its pixel rows. The constructor and
 * SetSize both go through Allocate, which replaces the surface and the cached size and stride
 * together. With a zero side there is no surface, and ScanLine returns null.
 */
#include "vexo/gfx/bitmap32.h"

#include <cairo.h>

#include <cstring>

#include "vexo/gfx/image_limits.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::gfx {

VEXO_IMPLEMENT_CLASS(TBitmap32, rtl::TObject)

TBitmap32::TBitmap32(int32_t width, int32_t height, TPixelFormat format) : fFormat(format) {
  Allocate(width, height);
}

TBitmap32::~TBitmap32() {
  if (fSurface) cairo_surface_destroy(fSurface);
}

void TBitmap32::SetSize(int32_t width, int32_t height) {
  // The old pixels are not carried over, even when the size stays the same.
  Allocate(width, height);
}

void TBitmap32::Allocate(int32_t width, int32_t height) {
  if (!ImageSizeFits(width, height)) {
    throw rtl::EOutOfMemory("TBitmap32: an image of this size does not fit the pixel memory limit");
  }
  cairo_surface_t* surface = nullptr;
  if (width > 0 && height > 0) {
    surface = cairo_image_surface_create(
        fFormat == TPixelFormat::pf32bit ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    // Cairo reports failure through the status of the surface it returns, not through null, and
    // that surface too has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      throw rtl::EOutOfMemory("TBitmap32: the pixel memory could not be allocated");
    }
  }
  // The old surface goes only after the new one exists, so a throw above leaves the bitmap as it
  // was.
  if (fSurface) cairo_surface_destroy(fSurface);
  fSurface = surface;
  // A zero side keeps the other: the size is reported as set, with no pixels behind it.
  fWidth = width;
  fHeight = height;
  fStride = surface ? cairo_image_surface_get_stride(surface) : 0;
  // Cairo hands out zeroed memory; the device format still gets its opaque alpha bytes.
  if (surface && fFormat == TPixelFormat::pf24bit) {
    for (int32_t y = 0; y < fHeight; ++y) {
      TRGBA* row = ScanLine(y);
      for (int32_t x = 0; x < fWidth; ++x)
        row[x].a = 255;
    }
  }
}

TRGBA* TBitmap32::ScanLine(int32_t y) {
  if (!fSurface) return nullptr;
  // Flushing completes pending drawing before the bytes are touched. This overload lets the caller
  // write, so it also marks the surface dirty; the const one does not.
  cairo_surface_flush(fSurface);
  cairo_surface_mark_dirty(fSurface);
  return reinterpret_cast<TRGBA*>(cairo_image_surface_get_data(fSurface) + ptrdiff_t{y} * fStride);
}

const TRGBA* TBitmap32::ScanLine(int32_t y) const {
  if (!fSurface) return nullptr;
  cairo_surface_flush(fSurface);
  return reinterpret_cast<const TRGBA*>(cairo_image_surface_get_data(fSurface) + ptrdiff_t{y} * fStride);
}

// Returns 0xAARRGGBB as stored, with premultiplied colours. Needs an allocated bitmap and a
// position inside it, as neither is checked.
uint32_t TBitmap32::Pixel(int32_t x, int32_t y) const {
  const TRGBA p = ScanLine(y)[x];
  return uint32_t{p.a} << 24 | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
}

}  // namespace vexo::gfx
