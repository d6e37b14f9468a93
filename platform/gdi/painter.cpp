/*
 * Paints device-unit shapes, rectangles and pixel regions on a context's surface. On a bitmap a
 * shape is first turned into the pixels it covers, cut to the clip, and FillPixels then writes
 * them directly for a solid brush or through Cairo for a pattern; on a vector surface the shape
 * stays a path while its coordinates allow it. Strokes go through Cairo. A TCairoPainter lives for
 * one drawing step and sets scale, antialiasing and clip afresh, so no Cairo state passes from one
 * call to the next.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>

#include "raster.h"
#include "region_data.h"

namespace vexo::gdi {
namespace {

// Cairo keeps coordinates in 24.8 fixed point; shapes reaching further are cut first.
constexpr double kCairoSafe = 1 << 21;

// The limit, 2097152, is a quarter of what a signed 24.8 number can hold, which leaves room for
// stroke width and scaling. A NaN bound fails the comparisons and so counts as out of range.
bool WithinCairoRange(const TRectD& r) {
  return r.Left > -kCairoSafe && r.Top > -kCairoSafe && r.Right < kCairoSafe && r.Bottom < kCairoSafe;
}

void SetSourceColor(cairo_t* cr, uint32_t colorRef) {
  cairo_set_source_rgb(cr, (colorRef & 0xFF) / 255.0, (colorRef >> 8 & 0xFF) / 255.0,
                       (colorRef >> 16 & 0xFF) / 255.0);
}

// Pattern brushes tile from the brush origin in device units and paint with their own alpha.
void SetSourceBrush(cairo_t* cr, const TBrush& brush, rtl::TPoint origin) {
  // A pattern brush whose bitmap has no surface falls back to the brush's colour.
  if (brush.Style() != TBrushStyle::Pattern || !brush.PatternBitmap()->Surface()) {
    SetSourceColor(cr, brush.Color());
    return;
  }
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(brush.PatternBitmap()->Surface());
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t matrix;
  // A pattern matrix maps device positions to pattern positions, hence the minus signs: with the
  // origin at x 10, device x 10 reads pattern column 0.
  cairo_matrix_init_translate(&matrix, -origin.X, -origin.Y);
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_set_source(cr, pattern);
  // The context took its own reference in cairo_set_source, so this one must be dropped here or
  // the pattern leaks.
  cairo_pattern_destroy(pattern);
}

// Only extends the current path; the caller decides whether it becomes a clip or a fill.
void AddBoxes(cairo_t* cr, const pixman_region32_t* pixels) {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(pixels), &count);
  for (int i = 0; i < count; ++i)
    cairo_rectangle(cr, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1);
}

void AddShape(cairo_t* cr, const TShape& shape) {
  for (size_t i = 0; i < shape.Points.size(); ++i) {
    const TPointD& p = shape.Points[i];
    // The close flag is combined with the point's type, so it is masked off here and tested after
    // the point is added.
    switch (shape.Types[i] & ~PT_CLOSEFIGURE) {
      case PT_MOVETO:
        cairo_move_to(cr, p.X, p.Y);
        break;
      case PT_LINETO:
        cairo_line_to(cr, p.X, p.Y);
        break;
      case PT_BEZIERTO:
        // A curve takes this point and the next two, so the types must hold whole groups of three.
        // Skipping two leaves i on the curve's end point, whose close flag is the one tested
        // below.
        cairo_curve_to(cr, p.X, p.Y, shape.Points[i + 1].X, shape.Points[i + 1].Y, shape.Points[i + 2].X,
                       shape.Points[i + 2].Y);
        i += 2;
        break;
    }
    if (shape.Types[i] & PT_CLOSEFIGURE) cairo_close_path(cr);
  }
}

// The part of segment a-b inside `area` (Liang-Barsky); false when none.
bool ClipSegment(TPointD& a, TPointD& b, const TRectD& area) {
  // t0 and t1 bound the visible part as fractions of the segment. From (-10,5) to (30,5) in an
  // area of 0 to 20 both ways, the left side gives t0 = 10/40 = 0.25 and the right side t1 = 30/40
  // = 0.75, so the part kept runs from x 0 to x 20.
  double t0 = 0, t1 = 1;
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.X - area.Left, area.Right - a.X, a.Y - area.Top, area.Bottom - a.Y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly outside it or not limited by it,
    // and dividing by zero is avoided.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // Both ends are computed from the original a, so a is overwritten last.
  const TPointD start{a.X + t0 * dx, a.Y + t0 * dy};
  b = {a.X + t1 * dx, a.Y + t1 * dy};
  a = start;
  return true;
}

// A stroke reaching beyond Cairo's range: its polylines cut to the area around the device.
void AddCutStroke(cairo_t* cr, const TShape& shape, const TRectD& area) {
  std::vector<bool> closed;
  std::vector<TPolygon> figures = FlattenOpen(shape, area, closed);
  for (size_t f = 0; f < figures.size(); ++f) {
    TPolygon& figure = figures[f];
    // Repeating the first point makes the closing side an ordinary segment that can be clipped
    // like the others.
    if (closed[f]) figure.push_back(figure.front());
    bool joined = false;
    for (size_t i = 0; i + 1 < figure.size(); ++i) {
      TPointD a = figure[i], b = figure[i + 1];
      if (!ClipSegment(a, b, area)) {
        joined = false;
        continue;
      }
      if (!joined) cairo_move_to(cr, a.X, a.Y);
      cairo_line_to(cr, b.X, b.Y);
      // The next segment continues this one only if its end was not cut; after a cut it needs its
      // own move, or a false line would join the two pieces.
      joined = b.X == figure[i + 1].X && b.Y == figure[i + 1].Y;
    }
  }
}

TRectD Expanded(const rtl::TRect& r, double by) {
  return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

}  // namespace

// Swaps the red and blue bytes and sets full alpha: 0x00112233 becomes 0xFF332211.
uint32_t OpaqueArgbOf(uint32_t colorRef) {
  return 0xFF000000u | (colorRef & 0xFF) << 16 | (colorRef & 0xFF00) | (colorRef >> 16 & 0xFF);
}

TCairoPainter::TCairoPainter(const TDeviceContext& dc) : fCr(cairo_create(dc.Surface())) {
  // The scale comes before the clip, so the clip boxes below are read in device units too.
  if (dc.IsVector()) cairo_scale(fCr, dc.UnitsToSurface(), dc.UnitsToSurface());
  cairo_set_antialias(fCr, CAIRO_ANTIALIAS_NONE);
  if (dc.State.Clip) {
    pixman_region32_t area;
    pixman_region32_init(&area);
    DrawableArea(dc, &area);
    AddBoxes(fCr, &area);
    pixman_region32_fini(&area);
  } else {
    cairo_rectangle(fCr, 0, 0, dc.Width(), dc.Height());
  }
  cairo_clip(fCr);
}

TCairoPainter::~TCairoPainter() {
  cairo_destroy(fCr);
}

void DrawableArea(const TDeviceContext& dc, pixman_region32_t* out) {
  const rtl::TRect device = dc.DeviceArea();
  // The region arrives initialised, so its storage is released before it is set up again.
  pixman_region32_fini(out);
  pixman_region32_init_rect(out, 0, 0, uint32_t(device.Right), uint32_t(device.Bottom));
  if (dc.State.Clip)
    pixman_region32_intersect(out, out, const_cast<pixman_region32_t*>(&dc.State.Clip->Data().Pixels));
}

void FillPixels(TDeviceContext& dc, const pixman_region32_t* pixels, const TBrush& brush) {
  if (brush.Style() == TBrushStyle::Clear || !dc.Surface()) return;
  gfx::TBitmap32* bitmap = dc.Bitmap();
  if (bitmap && brush.Style() == TBrushStyle::Solid) {
    cairo_surface_t* surface = bitmap->Surface();
    // Pixels are written behind Cairo's back: pending drawing must be flushed first, and the
    // surface marked dirty afterwards so that Cairo does not use stale contents.
    cairo_surface_flush(surface);
    auto* bits = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    const uint32_t pixel = OpaqueArgbOf(brush.Color());
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(pixels), &count);
    // pixman_fill counts the stride in 32-bit words, hence the division by 4. Nothing clips the
    // boxes here, so the caller must already have cut them to the drawable area.
    for (int i = 0; i < count; ++i)
      pixman_fill(bits, bitmap->Stride() / 4, 32, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1,
                  boxes[i].y2 - boxes[i].y1, pixel);
    cairo_surface_mark_dirty(surface);
    return;
  }
  TCairoPainter painter(dc);
  SetSourceBrush(painter.get(), brush, dc.State.BrushOrigin);
  AddBoxes(painter.get(), pixels);
  cairo_fill(painter.get());
}

void FillDeviceRect(TDeviceContext& dc, const TRectD& rect, const TBrush& brush) {
  const rtl::TRect device = dc.DeviceArea();
  // The pixels whose centres are inside, cut to the device.
  const auto first = [](double v, int32_t low, int32_t high) {
    // From 1.5 to 3.5 this gives 1 and 3, so pixels 1 and 2 are filled: a centre on the left or
    // top side counts, one on the right or bottom does not. Clamping before the cast keeps huge
    // values within int32_t.
    return int32_t(std::clamp(std::ceil(v - 0.5), double(low), double(high)));
  };
  const int32_t left = first(rect.Left, 0, device.Right), right = first(rect.Right, 0, device.Right);
  const int32_t top = first(rect.Top, 0, device.Bottom), bottom = first(rect.Bottom, 0, device.Bottom);
  if (left >= right || top >= bottom) return;
  pixman_region32_t pixels;
  pixman_region32_init_rect(&pixels, left, top, uint32_t(right - left), uint32_t(bottom - top));
  if (dc.State.Clip)
    pixman_region32_intersect(&pixels, &pixels,
                              const_cast<pixman_region32_t*>(&dc.State.Clip->Data().Pixels));
  FillPixels(dc, &pixels, brush);
  pixman_region32_fini(&pixels);
}

void FillShape(TDeviceContext& dc, const TShape& shape, TPolyFillMode rule, const TBrush& brush) {
  if (brush.Style() == TBrushStyle::Clear || !dc.Surface() || shape.Empty()) return;
  const rtl::TRect device = dc.DeviceArea();
  std::vector<TPolygon> polygons = Flatten(shape, Expanded(device, 1));
  if (dc.IsVector()) {
    TCairoPainter painter(dc);
    cairo_t* cr = painter.get();
    cairo_set_fill_rule(cr,
                        rule == TPolyFillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    // Within range the curves themselves go to the surface, so they stay smooth at any output
    // resolution.
    if (WithinCairoRange(shape.Bounds())) {
      AddShape(cr, shape);
    } else {
      // Far outside the device only the polygons' pixels matter: draw those.
      pixman_region32_t pixels;
      pixman_region32_init(&pixels);
      RasterizePolygons(polygons, rule, device, &pixels);
      AddBoxes(cr, &pixels);
      pixman_region32_fini(&pixels);
    }
    SetSourceBrush(cr, brush, dc.State.BrushOrigin);
    cairo_fill(cr);
    return;
  }
  pixman_region32_t pixels, area;
  pixman_region32_init(&pixels);
  pixman_region32_init(&area);
  RasterizePolygons(polygons, rule, device, &pixels);
  DrawableArea(dc, &area);
  // FillPixels may write straight to memory, so the clip has to be applied before the call.
  pixman_region32_intersect(&pixels, &pixels, &area);
  FillPixels(dc, &pixels, brush);
  pixman_region32_fini(&area);
  pixman_region32_fini(&pixels);
}

void StrokeShape(TDeviceContext& dc, const TShape& centreLine, const TPen& pen, double width) {
  // A null pen must leave here: its dash pattern is empty, which Cairo would take as a solid line.
  if (pen.Style() == TPenStyle::Null || !dc.Surface() || centreLine.Empty()) return;
  TCairoPainter painter(dc);
  cairo_t* cr = painter.get();
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  std::vector<double> dashes = pen.DashPattern();
  // Dash lengths are in pen widths, with thin pens counted as 1: a length of 3 becomes 6 at width
  // 2 and stays 3 at width 0.5.
  for (double& length : dashes)
    length *= std::max(width, 1.0);
  cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
  // Cut strokes use an area wider than the device by the pen width and 4 more, so the flat ends
  // made by cutting fall outside the visible part.
  if (WithinCairoRange(centreLine.Bounds()))
    AddShape(cr, centreLine);
  else
    AddCutStroke(cr, centreLine, Expanded(dc.DeviceArea(), width + 4));
  SetSourceColor(cr, pen.Color());
  cairo_stroke(cr);
}

}  // namespace vexo::gdi
