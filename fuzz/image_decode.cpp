// Sniffs and decodes arbitrary bytes with every decoder, selecting each GIF frame forwards and back.
#include <cstddef>
#include <cstdint>
#include <span>

#include "vexo/gfx/gif.h"
#include "vexo/gfx/image_decoder.h"
#include "vexo/gfx/image_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexo::gfx::SetMaxImagePixelBytes(uint64_t{16} << 20);
  const std::span bytes(data, size);
  (void)vexo::gfx::DecodeImage(bytes);
  if (auto gif = vexo::gfx::TGifImage::Decode(bytes)) {
    for (int32_t i = 0; i < gif->FrameCount(); ++i)
      (void)gif->SelectFrame(i);
    (void)gif->SelectFrame(0);
  }
  return 0;
}
