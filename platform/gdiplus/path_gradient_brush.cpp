/*
 * Fills the part of the current path that lies inside an ellipse with a radial gradient. The
 * ellipse is kept as fEllipse, the matrix that makes it from the unit circle; Fill inverts it,
 * builds the gradient in unit circle space and lets the pattern matrix stretch it back.
 */
#include "vexo/gdiplus/path_gradient_brush.h"

#include <cmath>

#include "cairo_helpers.h"
#include "gradient_stops.h"
#include "paint_target.h"

namespace vexo::gdip {

namespace {

// A focus on or beyond the outer circle would turn the radial gradient into a cone.
constexpr double kMaxFocusRadius = 0.999;

}  // namespace

TPathGradientBrush::TPathGradientBrush(const rtl::TRectF& bounds, const TMatrix* matrix)
    : fEllipse((bounds.Right - bounds.Left) / 2, 0, 0, (bounds.Bottom - bounds.Top) / 2,
               (bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2) {
  // Appended, so the caller's matrix acts on the ellipse already placed in its bounds.
  if (matrix) fEllipse.Multiply(*matrix, TMatrixOrder::Append);
  fCenter = fEllipse.TransformPoint({0, 0});
}

TStatus TPathGradientBrush::SetInterpolationColors(const std::vector<uint32_t>& colors,
                                                   const std::vector<float>& positions) {
  return MakeGradientStops(colors, positions, fStops);
}

void TPathGradientBrush::Fill(TPaintTarget& target) const {
  cairo_t* cr = target.Cr;
  TMatrix toUnitCircle = fEllipse;
  if (toUnitCircle.Invert() != TStatus::Ok) {
    // A flat ellipse has no inverse. Dropping the path paints nothing and leaves the context
    // without a path, as cairo_fill would.
    cairo_new_path(cr);
    return;
  }
  rtl::TPointF focus = toUnitCircle.TransformPoint(fCenter);
  const double focusRadius = std::hypot(focus.X, focus.Y);
  // The focus is pulled back along its own direction: (3, 4) has radius 5 and becomes about (0.6,
  // 0.8) times the limit.
  if (focusRadius > kMaxFocusRadius) {
    focus.X = static_cast<float>(focus.X * kMaxFocusRadius / focusRadius);
    focus.Y = static_cast<float>(focus.Y * kMaxFocusRadius / focusRadius);
  }
  TCairoPattern pattern(cairo_pattern_create_radial(focus.X, focus.Y, 0, 0, 0, 1));
  if (fStops.empty()) {
    AddGradientStops(pattern.get(), {{fBoundaryColor, 0}, {fCenterColor, 1}}, true);
  } else {
    AddGradientStops(pattern.get(), fStops, true);
  }
  const cairo_matrix_t patternMatrix = ToCairoMatrix(toUnitCircle);
  cairo_pattern_set_matrix(pattern.get(), &patternMatrix);

  // Clipping uses up the current path, so the shape is copied first and appended again once the
  // ellipse is the clip. The restore at the end removes the clip.
  TCairoPath shape(cairo_copy_path(cr));
  cairo_save(cr);
  cairo_new_path(cr);
  TGraphicsPath ellipse;
  ellipse.AddEllipse(-1, -1, 2, 2);
  ellipse.Transform(fEllipse);
  AppendToCairoPath(cr, ellipse);
  cairo_clip(cr);
  cairo_append_path(cr, shape.get());
  cairo_set_source(cr, pattern.get());
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace vexo::gdip
