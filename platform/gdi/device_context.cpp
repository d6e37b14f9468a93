/*
 * Holds a context's target, either a bitmap it merely points to or a vector surface it keeps a
 * reference on. Where both could answer, the vector surface comes first, and with neither the size
 * is 0 by 0 and the surface null.
 */
#include "device_context.h"

namespace vexo::gdi {

TDeviceContext::TDeviceContext(gfx::TBitmap32* bitmap) : fBitmap(bitmap) {}

TDeviceContext::TDeviceContext(cairo_surface_t* surface, int32_t width, int32_t height, int32_t logPixels,
                               double unitsToSurface)
    : fVectorSurface(cairo_surface_reference(surface)),
      fVectorWidth(width),
      fVectorHeight(height),
      fLogPixels(logPixels),
      fUnitsToSurface(unitsToSurface) {}

TDeviceContext::~TDeviceContext() {
  // Gives back the reference taken in the constructor; the caller's own is unaffected.
  if (fVectorSurface) cairo_surface_destroy(fVectorSurface);
}

void TDeviceContext::SelectBitmap(gfx::TBitmap32* bitmap) {
  fBitmap = bitmap;
}

int32_t TDeviceContext::Width() const {
  if (fVectorSurface) return fVectorWidth;
  return fBitmap ? fBitmap->Width() : 0;
}

int32_t TDeviceContext::Height() const {
  if (fVectorSurface) return fVectorHeight;
  return fBitmap ? fBitmap->Height() : 0;
}

cairo_surface_t* TDeviceContext::Surface() const {
  if (fVectorSurface) return fVectorSurface;
  return fBitmap ? fBitmap->Surface() : nullptr;
}

}  // namespace vexo::gdi
