// Decodes arbitrary bytes as an icon file, and writes what it decoded as an icon again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "vexo/gfx/ico.h"
#include "vexo/gfx/image_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexo::gfx::SetMaxImagePixelBytes(uint64_t{16} << 20);
  const std::unique_ptr<vexo::gfx::TBitmap32> bitmap = vexo::gfx::DecodeIco(std::span(data, size));
  if (!bitmap || bitmap->Width() > 256 || bitmap->Height() > 256) return 0;
  const vexo::rtl::TBytes again = vexo::gfx::EncodeIco(*bitmap);
  if (!vexo::gfx::DecodeIco(again)) std::abort();
  return 0;
}
