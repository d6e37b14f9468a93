#include "stroke.h"

#include "cairo_helpers.h"

namespace vexo::gdip {

namespace {

cairo_line_join_t ToCairoLineJoin(TLineJoin join) {
  switch (join) {
    case TLineJoin::Bevel:
      return CAIRO_LINE_JOIN_BEVEL;
    case TLineJoin::Round:
      return CAIRO_LINE_JOIN_ROUND;
    case TLineJoin::Miter:
    case TLineJoin::MiterClipped:
      break;
  }
  return CAIRO_LINE_JOIN_MITER;
}

// Line settings for a stroke `widthFactor` times the pen's width. A pen of width 0 strokes one
// device pixel, so the stroke is made in device space.
void SetStroke(cairo_t* cr, const TPen& pen, double widthFactor) {
  double unit = pen.Width();
  if (unit <= 0) {
    cairo_identity_matrix(cr);
    unit = 1;
  }
  SetSourceArgb(cr, pen.Color());
  cairo_set_line_width(cr, unit * widthFactor);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, ToCairoLineJoin(pen.LineJoin()));
  std::vector<double> dashes = pen.DashPattern();
  for (double& dash : dashes)
    dash *= unit;
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), pen.DashOffset() * unit);
}

// Clipped to the figures, a stroke twice as wide leaves its inner half: the stroke inside them.
void StrokeInside(cairo_t* cr, const TPen& pen, const TGraphicsPath& path) {
  cairo_save(cr);
  AppendToCairoPath(cr, path, TFigures::Closed);
  cairo_set_fill_rule(cr, ToCairoFillRule(path.FillMode()));
  cairo_clip(cr);
  AppendToCairoPath(cr, path, TFigures::Closed);
  SetStroke(cr, pen, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

void StrokePath(cairo_t* cr, const TPen& pen, const TGraphicsPath& path) {
  cairo_save(cr);
  if (pen.Alignment() == TPenAlignment::Inset) {
    StrokeInside(cr, pen, path);
    AppendToCairoPath(cr, path, TFigures::Open);
  } else {
    AppendToCairoPath(cr, path);
  }
  SetStroke(cr, pen, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace vexo::gdip
