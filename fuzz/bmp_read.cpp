// Decodes arbitrary bytes as a BMP file; a decoded image must be valid premultiplied pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "vexo/gfx/bmp.h"
#include "vexo/gfx/image_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexo::gfx::SetMaxImagePixelBytes(uint64_t{16} << 20);  // keep each run small
  const std::unique_ptr<vexo::gfx::TBitmap32> bitmap = vexo::gfx::DecodeBmp(std::span(data, size));
  if (!bitmap) return 0;
  for (int32_t y = 0; y < bitmap->Height(); ++y)
    for (int32_t x = 0; x < bitmap->Width(); ++x) {
      const vexo::gfx::TRGBA p = bitmap->ScanLine(y)[x];
      if (p.r > p.a || p.g > p.a || p.b > p.a) std::abort();
    }
  return 0;
}
