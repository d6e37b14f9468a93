/*
 * Recognises an image format from its leading bytes and passes the data to the matching decoder,
 * giving back one bitmap or null. File names and declared types play no part. An animated GIF is
 * reduced to its first frame.
 */
#include "vexo/gfx/image_decoder.h"

#include <algorithm>
#include <cstring>

#include "vexo/gfx/bmp.h"
#include "vexo/gfx/gif.h"
#include "vexo/gfx/ico.h"
#include "vexo/gfx/jpeg.h"
#include "vexo/gfx/png.h"

namespace vexo::gfx {
namespace {

bool StartsWith(std::span<const uint8_t> data, std::initializer_list<uint8_t> signature) {
  return data.size() >= signature.size() && std::equal(signature.begin(), signature.end(), data.begin());
}

std::unique_ptr<TBitmap32> DecodeGifFirstFrame(std::span<const uint8_t> data) {
  try {
    std::unique_ptr<TGifImage> gif = TGifImage::Decode(data, 1);
    if (!gif) return nullptr;
    // The selected screen has the GIF's full logical size, with the frame painted at its offset.
    const TBitmap32& screen = gif->SelectFrame(0);
    // The screen belongs to the GIF object, which is destroyed on return, so its rows are copied
    // out.
    auto copy = std::make_unique<TBitmap32>(screen.Width(), screen.Height());
    for (int32_t y = 0; y < screen.Height(); ++y)
      std::memcpy(copy->ScanLine(y), screen.ScanLine(y), size_t(screen.Width()) * 4);
    return copy;
  } catch (...) {  // out of memory: no image
    return nullptr;
  }
}

}  // namespace

TImageFormat SniffImageFormat(std::span<const uint8_t> data) {
  if (StartsWith(data, {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A})) return TImageFormat::Png;
  if (StartsWith(data, {0xFF, 0xD8, 0xFF})) return TImageFormat::Jpeg;
  if (StartsWith(data, {'G', 'I', 'F', '8', '7', 'a'}) || StartsWith(data, {'G', 'I', 'F', '8', '9', 'a'}))
    return TImageFormat::Gif;
  if (StartsWith(data, {'B', 'M'})) return TImageFormat::Bmp;
  // These four bytes are a weak signature, so a non-zero image count is required too; the size is
  // tested before the count is read.
  if (StartsWith(data, {0, 0, 1, 0}) && data.size() >= 6 && (data[4] | data[5] << 8) >= 1)
    return TImageFormat::Ico;
  return TImageFormat::Unknown;
}

std::unique_ptr<TBitmap32> DecodeImage(std::span<const uint8_t> data) {
  switch (SniffImageFormat(data)) {
    case TImageFormat::Png:
      return DecodePngBitmap(data);
    case TImageFormat::Jpeg:
      return DecodeJpeg(data);
    case TImageFormat::Gif:
      return DecodeGifFirstFrame(data);
    case TImageFormat::Bmp:
      return DecodeBmp(data);
    case TImageFormat::Ico:
      return DecodeIco(data);
    case TImageFormat::Unknown:
      break;
  }
  return nullptr;
}

}  // namespace vexo::gfx
