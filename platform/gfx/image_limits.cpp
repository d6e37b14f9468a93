#include "vexo/gfx/image_limits.h"

#include <atomic>

namespace vexo::gfx {
namespace {

std::atomic<uint64_t> gMaxImagePixelBytes{uint64_t{256} << 20};

}  // namespace

uint64_t MaxImagePixelBytes() {
  return gMaxImagePixelBytes.load(std::memory_order_relaxed);
}

void SetMaxImagePixelBytes(uint64_t bytes) {
  gMaxImagePixelBytes.store(bytes, std::memory_order_relaxed);
}

bool ImageSizeFits(int64_t width, int64_t height, uint64_t bytesPerPixel) {
  if (width < 0 || height < 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  // Cairo pads rows to 4 bytes; both factors are below 2^15, so the product fits easily.
  const uint64_t stride = (static_cast<uint64_t>(width) * bytesPerPixel + 3) / 4 * 4;
  return stride * static_cast<uint64_t>(height) <= MaxImagePixelBytes();
}

}  // namespace vexo::gfx
