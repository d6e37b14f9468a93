#include "vexo/gfx/jpeg.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <climits>
#include <csetjmp>
#include <vector>

#include "vexo/gfx/image_limits.h"

namespace vexo::gfx {
namespace {

// Progressive files may repeat scans without end; a real file needs far fewer.
constexpr int kMaxJpegScans = 1000;

// libjpeg's default handler exits the process; ours jumps back to the decoder.
struct TJpegErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Return;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegErrorManager*>(info->err)->Return, 1);
}

void JpegQuietMessage(j_common_ptr) {}

void JpegProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxJpegScans) JpegErrorExit(info);
}

// CMYK stored inverted (Adobe) or plain, to R G B.
TRGBA PixelOfCmyk(const uint8_t* cmyk, bool inverted) {
  auto ink = [&](int i) { return inverted ? cmyk[i] : uint8_t(255 - cmyk[i]); };
  const int k = ink(3);
  return {uint8_t((ink(2) * k + 127) / 255), uint8_t((ink(1) * k + 127) / 255),
          uint8_t((ink(0) * k + 127) / 255), 255};
}

// Everything that owns memory lives outside the setjmp frame: a longjmp skips no destructor that
// matters, and jpeg_destroy_decompress releases libjpeg's own pools.
struct TJpegDecode {
  jpeg_decompress_struct Info{};
  TJpegErrorManager Errors{};
  jpeg_progress_mgr Progress{};
  std::unique_ptr<TBitmap32> Bitmap;
  std::vector<uint8_t> Row;

  ~TJpegDecode() { jpeg_destroy_decompress(&Info); }
  bool Run(std::span<const uint8_t> data);
};

bool TJpegDecode::Run(std::span<const uint8_t> data) {
  Info.err = jpeg_std_error(&Errors.Base);
  Errors.Base.error_exit = JpegErrorExit;
  Errors.Base.output_message = JpegQuietMessage;
  if (setjmp(Errors.Return)) return false;
  jpeg_create_decompress(&Info);
  Progress.progress_monitor = JpegProgress;
  Info.progress = &Progress;
  Info.mem->max_memory_to_use = long(std::min<uint64_t>(MaxImagePixelBytes(), LONG_MAX));
  jpeg_mem_src(&Info, data.data(), static_cast<unsigned long>(data.size()));
  if (jpeg_read_header(&Info, TRUE) != JPEG_HEADER_OK) return false;
  if (!ImageSizeFits(Info.image_width, Info.image_height)) return false;

  const bool cmyk = Info.jpeg_color_space == JCS_CMYK || Info.jpeg_color_space == JCS_YCCK;
  Info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&Info);
  Bitmap = std::make_unique<TBitmap32>(int32_t(Info.output_width), int32_t(Info.output_height));
  Row.resize(size_t{Info.output_width} * 4);
  while (Info.output_scanline < Info.output_height) {
    TRGBA* target = Bitmap->ScanLine(int32_t(Info.output_scanline));
    JSAMPROW rows[] = {cmyk ? Row.data() : reinterpret_cast<JSAMPROW>(target)};
    if (jpeg_read_scanlines(&Info, rows, 1) != 1) return false;
    if (cmyk) {
      for (JDIMENSION x = 0; x < Info.output_width; ++x)
        target[x] = PixelOfCmyk(&Row[size_t{x} * 4], Info.saw_Adobe_marker);
    }
  }
  jpeg_finish_decompress(&Info);
  return true;
}

}  // namespace

std::unique_ptr<TBitmap32> DecodeJpeg(std::span<const uint8_t> data) {
  if (data.empty()) return nullptr;
  try {
    auto decode = std::make_unique<TJpegDecode>();
    if (!decode->Run(data)) return nullptr;
    return std::move(decode->Bitmap);
  } catch (...) {  // out of memory: no image
    return nullptr;
  }
}

}  // namespace vexo::gfx
