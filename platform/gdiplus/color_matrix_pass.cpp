#include "color_matrix_pass.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vexo::gdip {

namespace {

// 255 / a for unpremultiplying, with 0 for a = 0 (whose colour channels are 0 anyway).
const std::array<float, 256>& UnpremultiplyFactors() {
  static const std::array<float, 256> factors = [] {
    std::array<float, 256> f{};
    for (int a = 1; a < 256; ++a)
      f[a] = 1.0f / a;
    return f;
  }();
  return factors;
}

uint8_t ToByte(float unit) {
  return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255 + 0.5f);
}

uint32_t TransformPixel(uint32_t pixel, const TColorMatrix& m, const std::array<float, 256>& inverse) {
  const uint32_t a8 = pixel >> 24;
  const float k = inverse[a8];
  const float in[4] = {((pixel >> 16) & 0xFF) * k, ((pixel >> 8) & 0xFF) * k, (pixel & 0xFF) * k,
                       a8 / 255.0f};
  float out[4];
  for (int j = 0; j < 4; ++j)
    out[j] = in[0] * m[0][j] + in[1] * m[1][j] + in[2] * m[2][j] + in[3] * m[3][j] + m[4][j];
  const float alpha = std::clamp(out[3], 0.0f, 1.0f);
  const uint32_t a = ToByte(alpha);
  return a << 24 | uint32_t(ToByte(out[0] * alpha)) << 16 | uint32_t(ToByte(out[1] * alpha)) << 8 |
         ToByte(out[2] * alpha);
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
  const auto& inverse = UnpremultiplyFactors();
  // Transparent pixels are common and all give the same result.
  const uint32_t clear = TransformPixel(0, matrix, inverse);
  for (int row = 0; row < height; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(dst + row * dstStride);
    const int sy = y + row;
    for (int col = 0; col < width; ++col) {
      const int sx = x + col;
      uint32_t pixel = 0;
      if (src && sy >= 0 && sy < srcHeight && sx >= 0 && sx < srcWidth) {
        std::memcpy(&pixel, src + sy * srcStride + 4 * sx, 4);
      }
      out[col] = pixel == 0 ? clear : TransformPixel(pixel, matrix, inverse);
    }
  }
  cairo_surface_mark_dirty(result.get());
  return result;
}

}  // namespace vexo::gdip
