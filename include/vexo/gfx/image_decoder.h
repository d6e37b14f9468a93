// Recognising image files and decoding them with the right codec.
//
// Decoded here: PNG, JPEG, GIF (first frame; TGifImage gives every frame), BMP and ICO. Not decoded:
// TIFF, WebP, metafiles, and SVG, which the engine draws itself.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/export.h"

namespace vexo::gfx {

enum class TImageFormat { Unknown, Png, Jpeg, Gif, Bmp, Ico };

// By signature only: PNG 89 50 4E 47 0D 0A 1A 0A, JPEG FF D8 FF, GIF "GIF87a"/"GIF89a", BMP "BM",
// ICO 00 00 01 00 with a count of at least 1.
VEXO_GFX_API TImageFormat SniffImageFormat(std::span<const uint8_t> data);

// The sniffed format's decoder; null for unknown or undecodable data. Never throws.
VEXO_GFX_API std::unique_ptr<TBitmap32> DecodeImage(std::span<const uint8_t> data);

}  // namespace vexo::gfx
