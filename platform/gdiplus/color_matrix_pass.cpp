#include "color_matrix_pass.h"

#include <algorithm>
#include <cstring>

// The helpers below pass eight-lane vectors but are always inlined: no call ever uses that ABI.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace vexo::gdip {

namespace {

// Eight lanes at once through the compiler's vector types: plain arithmetic on every target, and
// twice the work per instruction where the row loop's AVX2 clone runs.
constexpr int kLanes = 8;
using TFloats = float __attribute__((vector_size(4 * kLanes)));
using TInts = int32_t __attribute__((vector_size(4 * kLanes)));
using TUints = uint32_t __attribute__((vector_size(4 * kLanes)));

[[gnu::always_inline]] inline TFloats Max(TFloats a, TFloats b) {
  return a > b ? a : b;
}
[[gnu::always_inline]] inline TFloats Min(TFloats a, TFloats b) {
  return a < b ? a : b;
}
[[gnu::always_inline]] inline TFloats Unit(TFloats v) {
  return Min(Max(v, TFloats{}), TFloats{} + 1.0f);
}

// Signed lanes: the conversions between int and float are single instructions, unsigned ones are not.
[[gnu::always_inline]] inline TFloats ChannelOf(TUints pixels, int shift) {
  return __builtin_convertvector((TInts)((pixels >> shift) & 0xFF), TFloats);
}
[[gnu::always_inline]] inline TUints ByteOf(TFloats v) {
  return (TUints) __builtin_convertvector(v + 0.5f, TInts);
}

// The matrix with every coefficient spread over the lanes, made once per pass.
struct TLaneMatrix {
  TFloats M[5][4];
  explicit TLaneMatrix(const TColorMatrix& m) {
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 4; ++j)
        M[i][j] = TFloats{} + m[i][j];
    }
  }
};

// Premultiplied pixels: unpremultiply, multiply, clamp, premultiply. In place: a vector argument
// would change the calling convention of the default clone.
[[gnu::always_inline]] inline void TransformPixels(TUints& p, const TLaneMatrix& lanes) {
  const auto& m = lanes.M;
  const TFloats a = ChannelOf(p, 24);
  // A transparent pixel's channels are 0 whatever the divisor.
  const TFloats k = 1.0f / Max(a, TFloats{} + 1.0f);
  const TFloats r = ChannelOf(p, 16) * k, g = ChannelOf(p, 8) * k, b = ChannelOf(p, 0) * k;
  const TFloats alpha = a * (1.0f / 255);
  const auto column = [&](int j) {
    return Unit(r * m[0][j] + g * m[1][j] + b * m[2][j] + alpha * m[3][j] + m[4][j]);
  };
  const TFloats scale = column(3) * 255.0f;
  p = ByteOf(scale) << 24 | ByteOf(column(0) * scale) << 16 | ByteOf(column(1) * scale) << 8 |
      ByteOf(column(2) * scale);
}

// The loader runs a clone's resolver while it relocates the library, before ThreadSanitizer has
// started; the instrumented resolver then faults. Those builds keep the default code only.
#if defined(__SANITIZE_THREAD__)
#define VEXO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VEXO_THREAD_SANITIZER 1
#endif
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(VEXO_THREAD_SANITIZER)
__attribute__((target_clones("avx2", "default")))
#endif
void TransformRow(const uint32_t* in, uint32_t* out, int count, const TLaneMatrix& m) {
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    TUints p;
    std::memcpy(&p, in + i, sizeof p);
    TransformPixels(p, m);
    std::memcpy(out + i, &p, sizeof p);
  }
  if (i == count) return;
  TUints tail{};
  std::memcpy(&tail, in + i, sizeof(uint32_t) * (count - i));
  TransformPixels(tail, m);
  std::memcpy(out + i, &tail, sizeof(uint32_t) * (count - i));
}

}  // namespace

TCairoSurface ApplyColorMatrix(cairo_surface_t* source, int x, int y, int width, int height,
                               const TColorMatrix& matrix) {
  TCairoSurface result(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(result.get()) != CAIRO_STATUS_SUCCESS) return result;
  cairo_surface_flush(source);
  const uint8_t* src = cairo_image_surface_get_data(source);
  const int srcStride = cairo_image_surface_get_stride(source);
  const int srcWidth = cairo_image_surface_get_width(source),
            srcHeight = cairo_image_surface_get_height(source);
  uint8_t* dst = cairo_image_surface_get_data(result.get());
  const int dstStride = cairo_image_surface_get_stride(result.get());
  // Pixels outside the source are transparent black, which the offsets may still colour.
  const TLaneMatrix lanes(matrix);
  const uint32_t transparent = 0;
  uint32_t outside;
  TransformRow(&transparent, &outside, 1, lanes);
  // The columns of each row that lie inside the source.
  const int first = std::clamp(-x, 0, width), end = std::clamp(srcWidth - x, first, width);
  for (int row = 0; row < height; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(dst + row * dstStride);
    const int sy = y + row;
    if (!src || sy < 0 || sy >= srcHeight || first == end) {
      std::fill(out, out + width, outside);
      continue;
    }
    std::fill(out, out + first, outside);
    TransformRow(reinterpret_cast<const uint32_t*>(src + sy * srcStride) + x + first, out + first,
                 end - first, lanes);
    std::fill(out + end, out + width, outside);
  }
  cairo_surface_mark_dirty(result.get());
  return result;
}

}  // namespace vexo::gdip
