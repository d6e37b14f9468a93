/*
 * Splits a path into figures at its start points and replays the chosen ones as Cairo path calls.
 * Nothing is cleared or painted, so the figures add to the context's current path.
 */
#include "cairo_helpers.h"

namespace vexo::gdip {

namespace {

void AppendFigure(cairo_t* cr, const std::vector<rtl::TPointF>& points, const std::vector<uint8_t>& types,
                  size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const uint8_t kind = types[i] & PathPointTypeMask;
    // The first point is a move whatever its type, which keeps the figure from joining the one
    // before it.
    if (i == begin) {
      cairo_move_to(cr, points[i].X, points[i].Y);
    } else if (kind == PathPointBezier && i + 2 < end) {
      cairo_curve_to(cr, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X,
                     points[i + 2].Y);
      i += 2;
    } else {
      cairo_line_to(cr, points[i].X, points[i].Y);
    }
  }
  if (types[end - 1] & PathPointClose) cairo_close_path(cr);
}

}  // namespace

void AppendToCairoPath(cairo_t* cr, const TGraphicsPath& path, TFigures which) {
  const auto& points = path.Points();
  const auto& types = path.Types();
  size_t begin = 0;
  while (begin < points.size()) {
    size_t end = begin + 1;
    while (end < points.size() && (types[end] & PathPointTypeMask) != PathPointStart)
      ++end;
    // `end` is at least begin + 1, so this index is valid; the figure's last point alone decides
    // whether it is closed.
    const bool closed = (types[end - 1] & PathPointClose) != 0;
    if (which == TFigures::All || closed == (which == TFigures::Closed))
      AppendFigure(cr, points, types, begin, end);
    begin = end;
  }
}

}  // namespace vexo::gdip
