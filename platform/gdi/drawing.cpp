/*
 * Turns figures into filled and stroked shapes placed exactly on device pixels. Logical shapes are
 * transformed first, then filled as they are and stroked along a centre line shifted for the pen's
 * width. DrawBox does this for rectangles, rounded rectangles and ellipses through a figure
 * function passed to it, and hands the outline to Record instead while a path is being recorded.
 * Record adds rounded device points to the context's path.
 */
#include "drawing.h"

#include <cmath>
#include <numbers>

#include "painter.h"
#include "vexo/gdi/errors.h"
#include "vexo/gfx/arc_bezier.h"

namespace vexo::gdi {
namespace {

// How far a line's ends move back along it, so its start pixel is in and its end pixel out
// without ties at their centres.
constexpr double kEndNudge = 1.0 / 32;

// A negative distance moves away from the target. Coinciding points give no direction, so from is
// returned rather than dividing by zero.
TPointD Towards(TPointD from, TPointD to, double distance) {
  const double length = std::hypot(to.X - from.X, to.Y - from.Y);
  if (length == 0) return from;
  return {from.X + (to.X - from.X) * distance / length, from.Y + (to.Y - from.Y) * distance / length};
}

// The neighbour of point i along its figure that differs from it, looking forwards or backwards.
const TPointD* DistinctNeighbour(const TShape& s, size_t i, size_t begin, size_t end, int step) {
  // Going backwards from index 0 wraps j round to a huge value, which the j < end test stops.
  // Repeated points are skipped because they give no direction; null means that the whole figure
  // sits on one spot.
  for (size_t j = i + step; j >= begin && j < end; j += step)
    if (s.Points[j].X != s.Points[i].X || s.Points[j].Y != s.Points[i].Y) return &s.Points[j];
  return nullptr;
}

// The centre line of lines through pixel centres: moved by half a pixel (an even width a little
// more, to take its extra pixel below or right), open figures' starts pulled back and ends
// shortened.
TShape LineCentre(const TShape& device, double width) {
  const bool even = width > 1 && std::fmod(width, 2) == 0;
  // An even width gets 0.5 + 1/128, enough to settle which side the extra pixel falls on.
  const double shift = 0.5 + (even ? kEndNudge / 4 : 0);
  TShape centre = Translated(device, shift, shift);
  size_t begin = 0;
  while (begin < centre.Points.size()) {
    size_t end = begin + 1;
    while (end < centre.Points.size() && (centre.Types[end] & ~PT_CLOSEFIGURE) != PT_MOVETO)
      ++end;
    // Closed figures have no ends to adjust, and a single point has no direction.
    if (!(centre.Types[end - 1] & PT_CLOSEFIGURE) && end - begin > 1) {
      // Both ends are worked out from unmoved points; in a two-point line the second would
      // otherwise aim at the first one's new place.
      const TShape original = centre;
      // The negative distance lengthens the line at its start, the positive one below shortens its
      // end. A line from x 0 to 4 is shifted to 0.5..4.5 and becomes 0.46875..4.46875, which takes
      // in the centres of pixels 0 to 3 but not that of pixel 4.
      if (const TPointD* next = DistinctNeighbour(original, begin, begin, end, 1))
        centre.Points[begin] = Towards(original.Points[begin], *next, -kEndNudge);
      if (const TPointD* previous = DistinctNeighbour(original, end - 1, begin, end, -1))
        centre.Points[end - 1] = Towards(original.Points[end - 1], *previous, kEndNudge);
    }
    begin = end;
  }
  return centre;
}

TPointD Round(TPointD p) {
  return {std::nearbyint(p.X), std::nearbyint(p.Y)};
}

void AddCorners(TShape& shape, const TRectD& box, bool clockwise, double rx, double ry) {
  const double half = std::numbers::pi / 2;
  const TPointD tl{box.Left + rx, box.Top + ry}, tr{box.Right - rx, box.Top + ry};
  const TPointD br{box.Right - rx, box.Bottom - ry}, bl{box.Left + rx, box.Bottom - ry};
  const TPointD clockwiseCentres[] = {tr, br, bl, tl};
  const TPointD counterCentres[] = {tl, bl, br, tr};
  const double clockwiseStarts[] = {-half, 0, half, 2 * half};
  const double counterStarts[] = {-half, 2 * half, half, 0};
  // Angles grow clockwise because y points down, so -half is the top of a corner's circle. Either
  // direction starts at the top of its first corner and ends at the top of its last, which leaves
  // the top edge for Close to draw.
  for (int corner = 0; corner < 4; ++corner) {
    const TPointD c = clockwise ? clockwiseCentres[corner] : counterCentres[corner];
    const double start = clockwise ? clockwiseStarts[corner] : counterStarts[corner];
    shape.AddBeziers(gfx::ArcToBeziers({c.X, c.Y, rx, ry, start, clockwise ? half : -half}), corner == 0);
  }
  shape.Close();
}

}  // namespace

bool InvalidParameter() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

double DeviceWidth(const TDeviceContext& dc, const TPen& pen) {
  // Pens of width 0 or 1 stay one pixel wide at any scale; wider ones scale, but not below one
  // pixel.
  if (pen.Width() <= 1) return 1;
  return std::max(1.0, std::nearbyint(pen.Width() * dc.Transform().Scale()));
}

void Record(TDeviceContext& dc, const TShape& logical, bool continues) {
  // The transform is applied now, so changing it later doesn't move points already recorded.
  TShape device = Transformed(logical, dc.Transform());
  for (TPointD& p : device.Points)
    p = Round(p);
  TShape& path = dc.Path;
  size_t first = 0;
  // When the new piece continues an open figure from exactly its last point, its own first point
  // is dropped. Otherwise its move would start a new figure and break the outline in two.
  if (continues && !path.Empty() && !(path.Types.back() & PT_CLOSEFIGURE) &&
      path.Points.back().X == device.Points[0].X && path.Points.back().Y == device.Points[0].Y)
    first = 1;
  path.Points.insert(path.Points.end(), device.Points.begin() + first, device.Points.end());
  path.Types.insert(path.Types.end(), device.Types.begin() + first, device.Types.end());
}

void DrawLines(TDeviceContext& dc, const TShape& logical) {
  StrokeDeviceLines(dc, Transformed(logical, dc.Transform()));
}

void StrokeDeviceLines(TDeviceContext& dc, const TShape& device) {
  const TPen& pen = dc.State.Pen;
  const double width = DeviceWidth(dc, pen);
  StrokeShape(dc, LineCentre(device, width), pen, width);
}

void DrawFilledLines(TDeviceContext& dc, const TShape& logical, TPolyFillMode rule) {
  const TShape device = Transformed(logical, dc.Transform());
  // Fill first, so that the pen's line lies on top of the brush.
  FillShape(dc, device, rule, dc.State.Brush);
  StrokeDeviceLines(dc, device);
}

// The unnamed radii are there to match the other figure functions, so that DrawBox can call any of
// them alike.
TShape RectangleFigure(const TRectD& box, bool clockwise, double, double) {
  TShape shape;
  shape.MoveTo({box.Left, box.Top});
  if (clockwise) {
    shape.LineTo({box.Right, box.Top});
    shape.LineTo({box.Right, box.Bottom});
    shape.LineTo({box.Left, box.Bottom});
  } else {
    shape.LineTo({box.Left, box.Bottom});
    shape.LineTo({box.Right, box.Bottom});
    shape.LineTo({box.Right, box.Top});
  }
  shape.Close();
  return shape;
}

TShape RoundRectFigure(const TRectD& box, bool clockwise, double radiusX, double radiusY) {
  // Opposite corners may meet but not overlap: a radius of 8 in a box 10 wide becomes 5.
  const double rx = std::min(radiusX, (box.Right - box.Left) / 2);
  const double ry = std::min(radiusY, (box.Bottom - box.Top) / 2);
  if (rx <= 0 || ry <= 0) return RectangleFigure(box, clockwise, 0, 0);
  TShape shape;
  AddCorners(shape, box, clockwise, rx, ry);
  return shape;
}

TShape EllipseFigure(const TRectD& box, bool clockwise, double, double) {
  TShape shape;
  const double rx = (box.Right - box.Left) / 2, ry = (box.Bottom - box.Top) / 2;
  const double turn = 2 * std::numbers::pi;
  shape.AddBeziers(gfx::ArcToBeziers({box.Left + rx, box.Top + ry, rx, ry, 0, clockwise ? turn : -turn}),
                   true);
  shape.Close();
  return shape;
}

bool DrawBox(TDeviceContext& dc, TBoxFigure figure, int32_t left, int32_t top, int32_t right, int32_t bottom,
             double radiusX, double radiusY) {
  const bool advanced = dc.State.GraphicsMode == TGraphicsMode::Advanced;
  // Compatible mode leaves out the right and bottom edges, so right 10 gives a box ending at 9;
  // advanced mode includes them.
  const TRectD box{double(left), double(top), double(right - (advanced ? 0 : 1)),
                   double(bottom - (advanced ? 0 : 1))};
  const bool clockwise = dc.State.ArcDirection == TArcDirection::Clockwise;
  if (dc.Recording()) {
    Record(dc, figure(box, clockwise, radiusX, radiusY), false);
    return true;
  }
  const TTransform transform = dc.Transform();
  if (!transform.Regular()) return true;
  const TPen& pen = dc.State.Pen;
  const double width = DeviceWidth(dc, pen);
  const bool thin = width <= 1;
  // Odd widths are centred on pixel centres, even ones on the borders between pixels, so both
  // cover whole pixels.
  const double offset = thin || std::fmod(width, 2) == 1 ? 0.5 : 0;
  if (transform.AxisAligned()) {
    // The rules hold in device pixels: map the box, then place fill and pen lines there.
    const TPointD a = transform.Apply({box.Left, box.Top}), b = transform.Apply({box.Right, box.Bottom});
    const TRectD device{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    const double rx = radiusX * std::fabs(transform.Form.eM11), ry = radiusY * std::fabs(transform.Form.eM22);
    FillShape(dc, figure(device, clockwise, rx, ry), TPolyFillMode::Alternate, dc.State.Brush);
    // Wider pens draw the right and bottom lines one pixel further out. With a device right edge
    // of 9, width 1 is centred at 9.5 in column 9, and width 3 at 10.5 over columns 9 to 11.
    const double grow = thin ? 0 : 1;
    const TRectD line{device.Left + offset, device.Top + offset, device.Right + grow + offset,
                      device.Bottom + grow + offset};
    StrokeShape(dc, figure(line, clockwise, rx, ry), pen, width);
    return true;
  }
  const TShape device = Transformed(figure(box, clockwise, radiusX, radiusY), transform);
  FillShape(dc, device, TPolyFillMode::Alternate, dc.State.Brush);
  StrokeShape(dc, Translated(device, offset, offset), pen, width);
  return true;
}

}  // namespace vexo::gdi
