/*
 * Fills the current path with a repeated image tile. The constructor cuts and recolours the source
 * once and keeps the pixels in fTile, so Fill needs neither the image nor its attributes.
 */
#include "vexo/gdiplus/texture_brush.h"

#include <cmath>

#include "image_source.h"
#include "paint_target.h"

namespace vexo::gdip {

namespace {

rtl::TRectF WholeImage(const TImage& image) {
  return {0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())};
}

}  // namespace

TTextureBrush::TTextureBrush(const TImage& image, TWrapMode wrap)
    : TTextureBrush(image, wrap, WholeImage(image), nullptr) {}

TTextureBrush::TTextureBrush(const TImage& image, TWrapMode /*wrap*/, const rtl::TRectF& source,
                             const TImageAttributes* attributes) {
  const TImageSource prepared = PrepareImageSource(image, source, attributes);
  // Fractional sizes round up, so a source 10.5 wide gives a tile of 11 pixels. The release hands
  // the surface to fTile, which the destructor frees.
  fTile = CopyImageSource(prepared, static_cast<int>(std::ceil(source.Right - source.Left)),
                          static_cast<int>(std::ceil(source.Bottom - source.Top)))
              .release();
}

TTextureBrush::~TTextureBrush() {
  cairo_surface_destroy(fTile);
}

void TTextureBrush::Fill(TPaintTarget& target) const {
  TMatrix toTile = fTransform;
  if (toTile.Invert() != TStatus::Ok || cairo_image_surface_get_width(fTile) == 0 ||
      cairo_image_surface_get_height(fTile) == 0) {
    // With nothing to paint, the path is still dropped, as cairo_fill would do.
    cairo_new_path(target.Cr);
    return;
  }
  TCairoPattern pattern(cairo_pattern_create_for_surface(fTile));
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern.get(), target.ImageFilter);
  const cairo_matrix_t matrix = ToCairoMatrix(toTile);
  // Cairo's pattern matrix leads from user space to the pattern, hence the inverse of fTransform.
  cairo_pattern_set_matrix(pattern.get(), &matrix);
  cairo_set_source(target.Cr, pattern.get());
  cairo_fill(target.Cr);
}

}  // namespace vexo::gdip
