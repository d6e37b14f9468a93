#include "vexo/rtl/zlib.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <limits>

namespace vexo::rtl {
namespace {

std::atomic<size_t> gMaxInflateSize{size_t{256} << 20};

// zlib counts in uInt; longer buffers go through in slices of this size.
constexpr size_t kZlibMaxSlice = std::numeric_limits<uInt>::max();
constexpr size_t kZlibFirstOutputStep = 64 * 1024;

std::string ZlibErrorText(const z_stream& stream, int code) {
  return stream.msg != nullptr ? stream.msg : zError(code);
}

// Ends the deflate or inflate state when the call leaves, also by an exception.
class ZlibStreamGuard {
 public:
  ZlibStreamGuard(z_stream& stream, int (*end)(z_streamp)) : fStream(stream), fEnd(end) {}
  ~ZlibStreamGuard() { fEnd(&fStream); }
  ZlibStreamGuard(const ZlibStreamGuard&) = delete;
  ZlibStreamGuard& operator=(const ZlibStreamGuard&) = delete;

 private:
  z_stream& fStream;
  int (*fEnd)(z_streamp);
};

// Hands zlib the next slice of input once the previous one is used up.
void ZlibFeedInput(z_stream& stream, const char*& next, const char* end) {
  if (stream.avail_in != 0 || next == end) return;
  const size_t slice = std::min<size_t>(end - next, kZlibMaxSlice);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(next));
  stream.avail_in = static_cast<uInt>(slice);
  next += slice;
}

// Gives zlib more room once the output buffer is full, without growing past `limit` bytes.
void ZlibProvideOutput(z_stream& stream, std::string& out, size_t limit) {
  if (stream.avail_out != 0) return;
  const size_t used = out.size();
  const size_t step = std::min({std::max(used, kZlibFirstOutputStep), kZlibMaxSlice, limit - used});
  out.resize(used + step);
  stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
  stream.avail_out = static_cast<uInt>(step);
}

[[noreturn]] void ThrowZlibLimitExceeded(size_t maxOutput) {
  throw EZDecompressionError(
      ("Decompressed data exceeds the limit of " + std::to_string(maxOutput) + " bytes").c_str());
}

}  // namespace

size_t MaxInflateSize() {
  return gMaxInflateSize.load(std::memory_order_relaxed);
}

void SetMaxInflateSize(size_t bytes) {
  gMaxInflateSize.store(bytes, std::memory_order_relaxed);
}

std::string ZCompress(std::string_view data, int windowBits, int level) {
  z_stream stream{};
  int code = deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  if (code != Z_OK) throw EZCompressionError(ZlibErrorText(stream, code).c_str());
  ZlibStreamGuard guard(stream, deflateEnd);

  std::string out;
  const char* next = data.data();
  const char* const end = next + data.size();
  do {
    ZlibFeedInput(stream, next, end);
    ZlibProvideOutput(stream, out, std::numeric_limits<size_t>::max());
    code = deflate(&stream, next == end ? Z_FINISH : Z_NO_FLUSH);
    if (code == Z_STREAM_ERROR) throw EZCompressionError(ZlibErrorText(stream, code).c_str());
  } while (code != Z_STREAM_END);
  out.resize(out.size() - stream.avail_out);
  return out;
}

std::string ZDecompress(std::string_view data, int windowBits, size_t maxOutput) {
  z_stream stream{};
  int code = inflateInit2(&stream, windowBits);
  if (code != Z_OK) throw EZDecompressionError(ZlibErrorText(stream, code).c_str());
  ZlibStreamGuard guard(stream, inflateEnd);

  // Room for one byte beyond the limit tells data that exceeds it from data that fills it exactly.
  const size_t limit = maxOutput == std::numeric_limits<size_t>::max() ? maxOutput : maxOutput + 1;
  std::string out;
  const char* next = data.data();
  const char* const end = next + data.size();
  do {
    ZlibFeedInput(stream, next, end);
    if (stream.avail_out == 0 && out.size() > maxOutput) ThrowZlibLimitExceeded(maxOutput);
    ZlibProvideOutput(stream, out, limit);
    code = inflate(&stream, Z_NO_FLUSH);
    // With room for output, no progress means the input ended before the stream did.
    if (code == Z_BUF_ERROR) throw EZDecompressionError("Compressed data is truncated");
    if (code != Z_OK && code != Z_STREAM_END) throw EZDecompressionError(ZlibErrorText(stream, code).c_str());
  } while (code != Z_STREAM_END);
  out.resize(out.size() - stream.avail_out);
  if (out.size() > maxOutput) ThrowZlibLimitExceeded(maxOutput);
  return out;
}

}  // namespace vexo::rtl
