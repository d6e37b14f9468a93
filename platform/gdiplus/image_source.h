// An image's active frame prepared as a Cairo source: cut to a source rectangle and passed through
// the colour matrix when its attributes need one.
#pragma once

#include "cairo_helpers.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gdiplus/image_attributes.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

struct TImageSource {
  TCairoSurface Owned;                 // the pixels made for this draw, if any
  cairo_surface_t* Surface = nullptr;  // null for an empty image
  double X = 0, Y = 0;                 // where the source rectangle starts in Surface
  double Alpha = 1;                    // left for cairo_paint_with_alpha
};

// `source` in pixels of the active frame.
TImageSource PrepareImageSource(const TImage& image, const rtl::TRectF& source,
                                const TImageAttributes* attributes);

// A copy of the source's pixels (alpha applied), tile-sized, for a brush that outlives the image.
TCairoSurface CopyImageSource(const TImageSource& source, int width, int height);

}  // namespace vexo::gdip
