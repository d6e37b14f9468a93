// The pixel steps of back-end bitmaps kept as gfx bitmaps, whose canvas object is the bitmap itself.
#pragma once

#include <cstdint>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo::bitmap32 {

// The pixels of a bitmap canvas at R, to `bitmap`'s origin; another canvas object copies nothing.
void CopyFromCanvas(gfx::TBitmap32& bitmap, const rtl::TObject* Canvas, const rtl::TRect& R);
// A plain copy only for alpha 255 without blending at exactly the bitmap's size; else blended,
// stretched into R rounded. Another canvas object draws nothing.
void DrawOnCanvas(const gfx::TBitmap32& bitmap, rtl::TObject* Canvas, const rtl::TRectF& R, uint8_t Alpha,
                  bool AlphaBlend);

}  // namespace vexo::bitmap32
