// Putting shapes on the context's target: strokes through Cairo's aliased rasteriser, fills as the
// pixels whose centres they hold (Cairo fills on vector surfaces), always inside the clip.
#pragma once

#include <cairo.h>
#include <pixman.h>

#include "device_context.h"
#include "shape.h"

namespace vexo::gdi {

// 0x00BBGGRR as an opaque straight 0xAARRGGBB.
uint32_t OpaqueArgbOf(uint32_t colorRef);

// Cairo on the context's surface for one call: device units, aliased, clipped to the clip and the
// device. Only on a context with a surface.
class TCairoPainter {
 public:
  explicit TCairoPainter(const TDeviceContext& dc);
  ~TCairoPainter();
  TCairoPainter(const TCairoPainter&) = delete;
  TCairoPainter& operator=(const TCairoPainter&) = delete;
  cairo_t* get() const { return fCr; }

 private:
  cairo_t* fCr;
};

// The pixels drawing may change: the clip (or the device) as a region, into `out` (initialised).
void DrawableArea(const TDeviceContext& dc, pixman_region32_t* out);

// Paints `pixels` (device units, within the drawable area) with the brush.
void FillPixels(TDeviceContext& dc, const pixman_region32_t* pixels, const TBrush& brush);
// Fills the pixels whose centres lie in a device-unit rectangle with the brush.
void FillDeviceRect(TDeviceContext& dc, const TRectD& rect, const TBrush& brush);
// Fills a device-unit shape by the rule with the brush.
void FillShape(TDeviceContext& dc, const TShape& shape, TPolyFillMode rule, const TBrush& brush);
// Strokes a device-unit shape along its points with `width` device units of the pen, flat caps,
// mitre joins and the pen's dashes.
void StrokeShape(TDeviceContext& dc, const TShape& centreLine, const TPen& pen, double width);

}  // namespace vexo::gdi
