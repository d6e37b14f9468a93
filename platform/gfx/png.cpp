/*
 * Converts between PNG data in memory and packed BGRA images through libpng's simplified API.
 * Decoding reads the header first, checks the size it claims against a limit, and only then
 * allocates and reads the pixels. Bad input to the decoder gives an empty result, while the
 * encoder throws.
 */
#include "vexo/gfx/png.h"

#include <png.h>

#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::gfx {
namespace {

// Frees libpng's state on every path; png_image_free is a no-op once the image is finished.
class TPngImageGuard {
 public:
  TPngImageGuard() {
    // Libpng checks the version before anything else and refuses the structure if it is not set.
    fImage.version = PNG_IMAGE_VERSION;
    fImage.opaque = nullptr;
  }
  ~TPngImageGuard() { png_image_free(&fImage); }
  TPngImageGuard(const TPngImageGuard&) = delete;
  TPngImageGuard& operator=(const TPngImageGuard&) = delete;

  png_image* operator->() { return &fImage; }
  png_image* get() { return &fImage; }

 private:
  png_image fImage{};
};

}  // namespace

std::optional<TBgraImage> DecodePng(std::span<const uint8_t> data, uint64_t maxPixelBytes) {
  TPngImageGuard image;
  if (data.empty() || !png_image_begin_read_from_memory(image.get(), data.data(), data.size())) {
    return std::nullopt;
  }
  // Width and height come from the header, before any pixel is decoded, so a tiny file claiming a
  // huge picture is turned away before the allocation.
  const uint64_t pixelBytes = uint64_t{image->width} * image->height * 4;
  if (pixelBytes == 0 || pixelBytes > maxPixelBytes) return std::nullopt;

  // Must be set between the two read calls: libpng converts palette, gray or RGB pixels to this
  // layout, always 4 bytes each. The row stride of 0 below means packed rows.
  image->format = PNG_FORMAT_BGRA;
  TBgraImage result{image->width, image->height, rtl::TBytes(pixelBytes)};
  if (!png_image_finish_read(image.get(), nullptr, result.Pixels.data(), 0, nullptr)) return std::nullopt;
  return result;
}

rtl::TBytes EncodePng(const TBgraImage& image) {
  const uint64_t pixelBytes = uint64_t{image.Width} * image.Height * 4;
  if (pixelBytes == 0 || image.Pixels.size() != pixelBytes) {
    throw rtl::EArgumentOutOfRangeException("EncodePng: the pixels do not match the image size");
  }
  TPngImageGuard png;
  png->width = image.Width;
  png->height = image.Height;
  png->format = PNG_FORMAT_BGRA;

  png_alloc_size_t size = 0;
  // This first pass only measures the output, so the buffer can be allocated before the second
  // pass writes it.
  if (!png_image_write_get_memory_size(*png.get(), size, 0, image.Pixels.data(), 0, nullptr)) {
    throw rtl::Exception(png->message);
  }
  rtl::TBytes result(size);
  if (!png_image_write_to_memory(png.get(), result.data(), &size, 0, image.Pixels.data(), 0, nullptr)) {
    throw rtl::Exception(png->message);
  }
  // The second pass sets `size` to the number of bytes it really wrote.
  result.resize(size);
  return result;
}

std::unique_ptr<TBitmap32> DecodePngBitmap(std::span<const uint8_t> data) {
  try {
    const std::optional<TBgraImage> image = DecodePng(data, MaxImagePixelBytes());
    return image ? BitmapOfImage(*image) : nullptr;
  } catch (...) {  // out of memory: no image
    return nullptr;
  }
}

}  // namespace vexo::gfx
