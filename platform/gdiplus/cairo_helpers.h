// Conversions between the layer's types and Cairo's, and owners for Cairo objects.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "vexo/gdiplus/graphics_path.h"
#include "vexo/gdiplus/matrix.h"

namespace vexo::gdip {

struct TCairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
  void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};
using TCairoContext = std::unique_ptr<cairo_t, TCairoDeleter>;
using TCairoSurface = std::unique_ptr<cairo_surface_t, TCairoDeleter>;
using TCairoPattern = std::unique_ptr<cairo_pattern_t, TCairoDeleter>;
using TCairoPath = std::unique_ptr<cairo_path_t, TCairoDeleter>;

struct TRgba {
  double R, G, B, A;
};

// Straight 0xAARRGGBB as Cairo's 0..1 channels.
inline TRgba ToRgba(uint32_t argb) {
  return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
          (argb >> 24) / 255.0};
}

inline void SetSourceArgb(cairo_t* cr, uint32_t argb) {
  const TRgba c = ToRgba(argb);
  cairo_set_source_rgba(cr, c.R, c.G, c.B, c.A);
}

inline cairo_matrix_t ToCairoMatrix(const TMatrix& m) {
  const auto [m11, m12, m21, m22, dx, dy] = m.Elements();
  cairo_matrix_t result;
  cairo_matrix_init(&result, m11, m12, m21, m22, dx, dy);
  return result;
}

inline cairo_fill_rule_t ToCairoFillRule(TFillMode mode) {
  return mode == TFillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

enum class TFigures { All, Closed, Open };

// Adds the path's figures (or only its closed or open ones) to the context's current path, in user
// space.
void AppendToCairoPath(cairo_t* cr, const TGraphicsPath& path, TFigures which = TFigures::All);

}  // namespace vexo::gdip
