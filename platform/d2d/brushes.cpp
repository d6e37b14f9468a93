#include "vexo/d2d/brushes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace vexo::d2d {

cairo_pattern_t* TSolidColorBrush::CreatePattern() const {
  return cairo_pattern_create_rgba(fColor.r, fColor.g, fColor.b,
                                   fColor.a * std::clamp(GetOpacity(), 0.0f, 1.0f));
}

void TGradientStopCollection::ApplyTo(cairo_pattern_t* pattern, float opacity) const {
  const float alpha = std::clamp(opacity, 0.0f, 1.0f);
  for (const D2D1_GRADIENT_STOP& stop : fStops)
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.position, 0.0f, 1.0f), stop.color.r,
                                      stop.color.g, stop.color.b, stop.color.a * alpha);
  switch (fExtendMode) {
    case D2D1_EXTEND_MODE::CLAMP:
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
      break;
    case D2D1_EXTEND_MODE::WRAP:
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
      break;
    case D2D1_EXTEND_MODE::MIRROR:
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REFLECT);
      break;
  }
}

cairo_pattern_t* TLinearGradientBrush::CreatePattern() const {
  cairo_pattern_t* pattern =
      cairo_pattern_create_linear(fLine.startPoint.x, fLine.startPoint.y, fLine.endPoint.x, fLine.endPoint.y);
  fStops->ApplyTo(pattern, GetOpacity());
  return pattern;
}

cairo_pattern_t* TRadialGradientBrush::CreatePattern() const {
  const double rx = std::fabs(fEllipse.radiusX), ry = std::fabs(fEllipse.radiusY);
  if (rx == 0 || ry == 0) {
    // No area: nothing is painted.
    return cairo_pattern_create_rgba(0, 0, 0, 0);
  }
  // In the unit-circle space of the ellipse the focus must lie inside the circle.
  double fx = fEllipse.gradientOriginOffset.x / rx, fy = fEllipse.gradientOriginOffset.y / ry;
  const double distance = std::hypot(fx, fy);
  constexpr double kInside = 0.999;
  if (distance > kInside) {
    fx *= kInside / distance;
    fy *= kInside / distance;
  }
  cairo_pattern_t* pattern = cairo_pattern_create_radial(fx, fy, 0, 0, 0, 1);
  fStops->ApplyTo(pattern, GetOpacity());
  // Pattern space is the unit circle: from brush space, move the centre to the origin and scale.
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, 1 / rx, 1 / ry);
  cairo_matrix_translate(&matrix, -fEllipse.center.x, -fEllipse.center.y);
  cairo_pattern_set_matrix(pattern, &matrix);
  return pattern;
}

}  // namespace vexo::d2d
