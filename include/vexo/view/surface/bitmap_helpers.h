// Helpers for 32-bit bitmaps: encoding, creation, fills and alpha.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"

namespace vexo {

// The bitmap as a BMP file (gfx::EncodeBmp: 32 bits with straight alpha for pf32bit).
VEXO_VIEW_API rtl::TBytes BitmaptoBytes(const gfx::TBitmap32& Bitmap);
// The same bytes, one per code unit (byte n is U+00nn), as THtImage::OnLoaded(String) reads them.
VEXO_VIEW_API String BitmaptoString(const gfx::TBitmap32& Bitmap);

// A pf32bit bitmap, each side set only when positive (0 otherwise), filled with Color unless it is
// 0. rtl::EOutOfMemory beyond gfx's size cap.
VEXO_VIEW_API std::unique_ptr<gfx::TBitmap32> CreateEmptyBitmap(int32_t Width, int32_t Height,
                                                                uint32_t Color);

// Fills R, cut to the bitmap, with the straight ARGB Color premultiplied. Nothing on a bitmap that
// is not pf32bit.
VEXO_VIEW_API void GFillRect(gfx::TBitmap32& Bitmap, const rtl::TRect& R, uint32_t Color);

// These two write the alpha byte alone. Raising alpha keeps premultiplied pixels valid; a caller
// that lowers it must premultiply the colour channels itself. Nothing on a bitmap that is not
// pf32bit.
VEXO_VIEW_API void GSetAlpha(gfx::TBitmap32& Bitmap, uint8_t A);
// Every pixel whose stored red, green and blue differ from KeyColor's (alpha not compared).
VEXO_VIEW_API void GSetAlphaColor(gfx::TBitmap32& Bitmap, uint8_t A, uint32_t KeyColor);

}  // namespace vexo
