// Generated images the image benchmarks decode: a photo-like gradient and a GIF animation.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/types.h"

namespace vexo::benchimages {

// A photo-like gradient with some alpha, so neither codec meets a trivial image.
inline std::unique_ptr<gfx::TBitmap32> GradientBitmap(int32_t width, int32_t height) {
  auto bitmap = std::make_unique<gfx::TBitmap32>(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      gfx::Fill(
          *bitmap, {x, y, x + 1, y + 1},
          uint32_t(128 + (x + y) % 128) << 24 | uint32_t(x % 256) << 16 | uint32_t(y % 256) << 8 | 0x40);
  return bitmap;
}

inline int GifWriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<rtl::TBytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// An animation of `frames` full-screen frames over a 64-colour map, each with a delay.
inline rtl::TBytes AnimatedGif(int width, int height, int frames) {
  rtl::TBytes bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, GifWriteToBytes, &error);
  ColorMapObject* map = GifMakeMapObject(64, nullptr);
  for (int i = 0; i < 64; ++i)
    map->Colors[i] = {GifByteType(i * 4), GifByteType(255 - i * 4), GifByteType(i * 2)};
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, width, height, 6, 0, map);
  std::vector<GifByteType> row(size_t(width), 0);
  for (int f = 0; f < frames; ++f) {
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, 5, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        row[size_t(x)] = GifByteType((x / 8 + y / 8 + f) % 64);
      EGifPutLine(gif, row.data(), width);
    }
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

}  // namespace vexo::benchimages
