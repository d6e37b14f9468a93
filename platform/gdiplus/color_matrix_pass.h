// Applying a colour matrix to premultiplied pixels.
#pragma once

#include "cairo_helpers.h"
#include "vexo/gdiplus/image_attributes.h"

namespace vexo::gdip {

// A new image surface of `width` x `height` holding the pixels of `source` from (x, y) on with the
// matrix applied to their straight colours: unpremultiply, multiply, clamp to 0..1, premultiply.
// Pixels outside the source count as transparent.
TCairoSurface ApplyColorMatrix(cairo_surface_t* source, int x, int y, int width, int height,
                               const TColorMatrix& matrix);

}  // namespace vexo::gdip
