/*
 * Selects the pixels of an image that a drawing call needs, and can copy them to a surface of
 * their own. A whole frame is borrowed as it is, a part becomes a view into the frame, and a
 * matrix beyond plain alpha makes a new surface. Owned holds the latter two; a borrowed frame
 * depends on the image staying alive.
 */
#include "image_source.h"

#include <algorithm>
#include <cmath>

#include "color_matrix_pass.h"

namespace vexo::gdip {

TImageSource PrepareImageSource(const TImage& image, const rtl::TRectF& source,
                                const TImageAttributes* attributes) {
  TImageSource result;
  cairo_surface_t* frame = image.ActiveFrame().Surface();
  if (!frame) return result;
  // Without a value here the matrix has to run on the pixels. That happens only when attributes
  // exist and hold a matrix, so dereferencing both below is valid.
  const std::optional<float> alpha = attributes ? attributes->AlphaFactor() : 1.0f;
  // Whole pixels around the source rectangle, inside the frame: the filter never reads beyond them.
  const auto width = static_cast<float>(image.Width()), height = static_cast<float>(image.Height());
  const int left = static_cast<int>(std::floor(std::clamp(source.Left, 0.0f, width)));
  const int top = static_cast<int>(std::floor(std::clamp(source.Top, 0.0f, height)));
  const int right = static_cast<int>(std::ceil(std::clamp(source.Right, 0.0f, width)));
  const int bottom = static_cast<int>(std::ceil(std::clamp(source.Bottom, 0.0f, height)));
  // A source of 2.5..7.2 in a frame 10 wide becomes pixels 2..8 with X at 0.5; one wholly outside
  // the frame leaves nothing.
  if (right <= left || bottom <= top) return result;
  const bool whole = left == 0 && top == 0 && right == image.Width() && bottom == image.Height();
  if (alpha && whole) {
    result.Surface = frame;
    result.X = source.Left;
    result.Y = source.Top;
    result.Alpha = *alpha;
    return result;
  }
  if (alpha) {
    result.Owned.reset(cairo_surface_create_for_rectangle(frame, left, top, right - left, bottom - top));
    result.Alpha = *alpha;
  } else {
    result.Owned = ApplyColorMatrix(frame, left, top, right - left, bottom - top, *attributes->ColorMatrix());
  }
  result.Surface = result.Owned.get();
  result.X = source.Left - left;
  result.Y = source.Top - top;
  return result;
}

TCairoSurface CopyImageSource(const TImageSource& source, int width, int height) {
  TCairoSurface copy(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0)));
  if (!source.Surface) return copy;
  TCairoContext cr(cairo_create(copy.get()));
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  // The negative offset brings the source's (X, Y) to the copy's origin.
  cairo_set_source_surface(cr.get(), source.Surface, -source.X, -source.Y);
  cairo_paint_with_alpha(cr.get(), source.Alpha);
  return copy;
}

}  // namespace vexo::gdip
