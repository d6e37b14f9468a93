/*
 * Turns brushes into Cairo patterns; CreatePattern returns a new pattern that its caller has to
 * destroy. Solid and gradient brushes fold the opacity into their colours and ignore the rectangle
 * to cover. A bitmap brush may need that rectangle: a Cairo pattern has one extend mode for both
 * axes and no opacity of its own, so what a plain surface pattern cannot express is first painted
 * into a recording. A brush with nothing to paint gives a fully transparent colour, not null.
 */
#include "vexo/d2d/brushes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace vexo::d2d {
namespace {

cairo_extend_t CairoExtend(D2D1_EXTEND_MODE mode) {
  switch (mode) {
    case D2D1_EXTEND_MODE::CLAMP:
      return CAIRO_EXTEND_PAD;
    case D2D1_EXTEND_MODE::MIRROR:
      return CAIRO_EXTEND_REFLECT;
    case D2D1_EXTEND_MODE::WRAP:
      break;
  }
  return CAIRO_EXTEND_REPEAT;
}

}  // namespace

cairo_pattern_t* TSolidColorBrush::CreatePattern(const TD2D_RECT_F&) const {
  return cairo_pattern_create_rgba(fColor.r, fColor.g, fColor.b,
                                   fColor.a * std::clamp(GetOpacity(), 0.0f, 1.0f));
}

// The opacity is multiplied into the stops because a Cairo gradient carries none itself: a stop
// alpha of 0.8 at opacity 0.5 is added as 0.4. Positions are held to 0..1, the range of Cairo's
// offsets.
void TGradientStopCollection::ApplyTo(cairo_pattern_t* pattern, float opacity) const {
  const float alpha = std::clamp(opacity, 0.0f, 1.0f);
  for (const D2D1_GRADIENT_STOP& stop : fStops)
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.position, 0.0f, 1.0f), stop.color.r,
                                      stop.color.g, stop.color.b, stop.color.a * alpha);
  cairo_pattern_set_extend(pattern, CairoExtend(fExtendMode));
}

cairo_pattern_t* TLinearGradientBrush::CreatePattern(const TD2D_RECT_F&) const {
  cairo_pattern_t* pattern =
      cairo_pattern_create_linear(fLine.startPoint.x, fLine.startPoint.y, fLine.endPoint.x, fLine.endPoint.y);
  fStops->ApplyTo(pattern, GetOpacity());
  return pattern;
}

cairo_pattern_t* TRadialGradientBrush::CreatePattern(const TD2D_RECT_F&) const {
  // Radii count by magnitude, so a negative one gives the same ellipse. Zero has to be caught
  // before the divisions below.
  const double rx = std::fabs(fEllipse.radiusX), ry = std::fabs(fEllipse.radiusY);
  if (rx == 0 || ry == 0) {
    // No area: nothing is painted.
    return cairo_pattern_create_rgba(0, 0, 0, 0);
  }
  // In the unit-circle space of the ellipse the focus must lie inside the circle.
  double fx = fEllipse.gradientOriginOffset.x / rx, fy = fEllipse.gradientOriginOffset.y / ry;
  const double distance = std::hypot(fx, fy);
  constexpr double kInside = 0.999;
  // Radii of 10 and 5 with an offset of (12, 0) give fx = 1.2, which is pulled back in the same
  // direction to 0.999. With the focus on the circle or outside it, the gradient would no longer
  // cover the whole plane.
  if (distance > kInside) {
    fx *= kInside / distance;
    fy *= kInside / distance;
  }
  cairo_pattern_t* pattern = cairo_pattern_create_radial(fx, fy, 0, 0, 0, 1);
  fStops->ApplyTo(pattern, GetOpacity());
  // Pattern space is the unit circle: from brush space, move the centre to the origin and scale.
  cairo_matrix_t matrix;
  // cairo_matrix_translate takes effect before the scale already in the matrix, so a point p
  // becomes (p - center) / radius. With the centre at (50, 20) and radii 10 and 5, the point (60,
  // 20) maps to (1, 0), on the rim.
  cairo_matrix_init_scale(&matrix, 1 / rx, 1 / ry);
  cairo_matrix_translate(&matrix, -fEllipse.center.x, -fEllipse.center.y);
  cairo_pattern_set_matrix(pattern, &matrix);
  return pattern;
}

namespace {

// `area` of `surface` as a pattern in brush space (its corner at the area's corner).
cairo_pattern_t* AreaPattern(cairo_surface_t* surface, const rtl::TRect& area, cairo_extend_t extend,
                             cairo_filter_t filter) {
  // Cutting out a sub-surface makes the extend mode act at the edges of the area instead of those
  // of the bitmap. The pattern keeps its own reference, so the local one is dropped at once.
  cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, area.Left, area.Top,
                                                             area.Right - area.Left, area.Bottom - area.Top);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
  cairo_surface_destroy(part);
  cairo_pattern_set_extend(pattern, extend);
  cairo_pattern_set_filter(pattern, filter);
  cairo_matrix_t toArea;
  // A pattern matrix leads from brush space to pattern space, hence the minus signs: with
  // area.Left = 31, brush x = 31 reads column 0 of the part.
  cairo_matrix_init_translate(&toArea, -area.Left, -area.Top);
  cairo_pattern_set_matrix(pattern, &toArea);
  return pattern;
}

// Paints `pattern` (taken) inside `area` of brush space.
void PaintArea(cairo_t* cr, cairo_pattern_t* pattern, const TD2D_RECT_F& area, double opacity) {
  // An empty or inverted area paints nothing, so PaintBands can pass bands that the cover does not
  // reach. The pattern is released in either case.
  if (area.right > area.left && area.bottom > area.top) {
    cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, opacity);
    // This drops the whole clip of `cr`, not just the rectangle added here, so a caller cannot
    // rely on an outer clip surviving.
    cairo_reset_clip(cr);
  }
  cairo_pattern_destroy(pattern);
}

// Paints the bitmap over `cover` when one axis clamps and the other does not: the image band
// repeats along the other axis, the edge rows or columns beyond it.
void PaintBands(cairo_t* cr, const gfx::TBitmap32& pixels, const TD2D_RECT_F& cover, bool clampX,
                cairo_extend_t along, cairo_filter_t filter, double opacity) {
  cairo_surface_t* surface = pixels.Surface();
  const int32_t w = pixels.Width(), h = pixels.Height();
  auto area = [&](const rtl::TRect& r) { return AreaPattern(surface, r, along, filter); };
  const TD2D_RECT_F& c = cover;
  // With w = 32 and a cover from x = -10 to 50, the image fills 0..32, column 0 fills -10..0 and
  // column 31 fills 32..50. Repeating a strip one pixel wide sideways gives the same colours
  // again, which amounts to clamping on that axis.
  if (clampX) {
    PaintArea(cr, area({0, 0, w, h}), {std::max(c.left, 0.0f), c.top, std::min(c.right, float(w)), c.bottom},
              opacity);
    PaintArea(cr, area({0, 0, 1, h}), {c.left, c.top, std::min(c.right, 0.0f), c.bottom}, opacity);
    PaintArea(cr, area({w - 1, 0, w, h}), {std::max(c.left, float(w)), c.top, c.right, c.bottom}, opacity);
  } else {
    PaintArea(cr, area({0, 0, w, h}), {c.left, std::max(c.top, 0.0f), c.right, std::min(c.bottom, float(h))},
              opacity);
    PaintArea(cr, area({0, 0, w, 1}), {c.left, c.top, c.right, std::min(c.bottom, 0.0f)}, opacity);
    PaintArea(cr, area({0, h - 1, w, h}), {c.left, std::max(c.top, float(h)), c.right, c.bottom}, opacity);
  }
}

}  // namespace

TBitmapBrush::TBitmapBrush(rtl::TRefPtr<TBitmap> bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES& bitmapProperties,
                           const D2D1_BRUSH_PROPERTIES& properties)
    : TBrush(properties), fBitmap(std::move(bitmap)), fBitmapProperties(bitmapProperties) {}

cairo_pattern_t* TBitmapBrush::CreatePattern(const TD2D_RECT_F& cover) const {
  const float opacity = std::clamp(GetOpacity(), 0.0f, 1.0f);
  if (!fBitmap || fBitmap->Pixels()->Empty() || opacity == 0) return cairo_pattern_create_rgba(0, 0, 0, 0);
  const gfx::TBitmap32& pixels = *fBitmap->Pixels();
  const cairo_filter_t filter =
      fBitmapProperties.interpolationMode == D2D1_BITMAP_INTERPOLATION_MODE::NEAREST_NEIGHBOR
          ? CAIRO_FILTER_NEAREST
          : CAIRO_FILTER_BILINEAR;
  cairo_extend_t extendX = CairoExtend(fBitmapProperties.extendModeX);
  cairo_extend_t extendY = CairoExtend(fBitmapProperties.extendModeY);
  // PaintBands needs one clamping axis, so WRAP paired with MIRROR is painted as WRAP on both
  // axes.
  if (extendX != extendY && extendX != CAIRO_EXTEND_PAD && extendY != CAIRO_EXTEND_PAD)
    extendX = extendY = CAIRO_EXTEND_REPEAT;
  const rtl::TRect whole{0, 0, pixels.Width(), pixels.Height()};
  // The common case needs no recording: the pattern refers straight to the bitmap's surface.
  if (extendX == extendY && opacity == 1) return AreaPattern(pixels.Surface(), whole, extendX, filter);

  // Opacity or a mixed pair: the brush is recorded over the area to cover and replayed as the
  // source; the recording is bounded, so the replay never reaches past it.
  const cairo_rectangle_t bounds{std::floor(cover.left), std::floor(cover.top),
                                 std::ceil(cover.right) - std::floor(cover.left),
                                 std::ceil(cover.bottom) - std::floor(cover.top)};
  // The negated test also turns away NaN bounds, which a plain `<= 0` would let through.
  if (!(bounds.width > 0 && bounds.height > 0)) return cairo_pattern_create_rgba(0, 0, 0, 0);
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds);
  cairo_t* cr = cairo_create(recording);
  if (extendX == extendY)
    PaintArea(cr, AreaPattern(pixels.Surface(), whole, extendX, filter), cover, opacity);
  else
    PaintBands(cr, pixels, cover, extendX == CAIRO_EXTEND_PAD,
               extendX == CAIRO_EXTEND_PAD ? extendY : extendX, filter, opacity);
  cairo_destroy(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(recording);
  // The pattern holds its own reference to the recording, which therefore outlives this call.
  cairo_surface_destroy(recording);
  return pattern;
}

}  // namespace vexo::d2d
