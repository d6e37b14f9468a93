// Stroking and filling paths on the GDI canvas: GDI+ steps for curves, GDI for the rest and for paged
// output.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "backends/gdi/support.h"
#include "backends/gdiplus/radial_stops.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/matrix.h"
#include "vexo/backends/gdi/path.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/path.h"
#include "vexo/gdiplus/linear_gradient_brush.h"
#include "vexo/gdiplus/path_gradient_brush.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/style/values/background.h"

namespace vexo {

using gdicanvas::Check;
using gdicanvas::GPPen;
using gdicanvas::Round;
using gdicanvas::Visible;

namespace {

// Yields null for a path of another backend's class; DrawPath and FillPath then return without
// drawing.
const THtPathGDI* GDIPathOf(const THtPath& Path) {
  return dynamic_cast<const THtPathGDI*>(&Path);
}

// The side a linear gradient starts from, by its angle (0 towards the top, clockwise).
enum class TGradientStart { Left, Top, Right, Bottom };

// fmod keeps the sign of the angle, so a negative one is moved up by a full turn: -90 becomes 270
// and starts on the right. The diagonals belong to the vertical cases: 45 and 315 start at the
// bottom, 135 and 225 at the top.
TGradientStart StartSide(float Angle) {
  double a = std::fmod(double{Angle}, 360.0);
  if (a < 0) a += 360;
  if (a > 45 && a < 135) return TGradientStart::Left;
  if (a >= 135 && a <= 225) return TGradientStart::Top;
  if (a > 225 && a < 315) return TGradientStart::Right;
  return TGradientStart::Bottom;
}

// GDI takes 16 bits per colour channel, so the 8-bit value goes into the high byte: 0x80 becomes
// 0x8000. The alpha of Color is not carried over.
gdi::TTriVertex Vertex(int32_t x, int32_t y, uint32_t Color) {
  return {x,
          y,
          static_cast<uint16_t>(((Color >> 16) & 0xFF) << 8),
          static_cast<uint16_t>(((Color >> 8) & 0xFF) << 8),
          static_cast<uint16_t>((Color & 0xFF) << 8),
          0};
}

}  // namespace

void THtCanvasGDI::DrawPath(const THtPen& Pen, const THtPath& Path) {
  const THtPathGDI* path = GDIPathOf(Path);
  if (!Canvas || !path) return;
  // Curves on unpaged output go to GDI+ when that is allowed. The return stands outside the
  // visibility test, so an invisible or cleared pen ends here and does not reach the GDI route.
  if (!Paged() && path->HasCurves() && FAllowGDIP) {
    if (Visible(Pen.Color()) && Pen.Style() != hpsClear)
      GDIPlusStep([&](gdip::TGraphics& G) { G.DrawPath(GPPen(Pen), path->GPPath()); });
    return;
  }
  DrawGDIPath(Pen, *path);
}

void THtCanvasGDI::DrawGDIPath(const THtPen& Pen, const THtPathGDI& Path) {
  AssignPen(Pen);
  if (Path.Empty()) return;
  Check(gdi::PolyDraw(*Canvas, Path.Points(), Path.PointTypes()));
}

void THtCanvasGDI::FillPath(const THtBrush& Brush, const THtPath& Path) {
  const THtPathGDI* path = GDIPathOf(Path);
  if (!Canvas || !path) return;
  // The same test as in DrawPath, so filling and stroking one path take the same route.
  if (!Paged() && path->HasCurves() && FAllowGDIP) {
    FillGDIPlusPath(Brush, *path);
    return;
  }
  FillGDIPath(Brush, *path);
}

void THtCanvasGDI::FillGDIPlusPath(const THtBrush& Brush, const THtPathGDI& Path) {
  const gdip::TGraphicsPath& shape = Path.GPPath();
  switch (Brush.Kind) {
    case hbSolid:
      GDIPlusStep([&](gdip::TGraphics& G) { G.FillPath(gdip::TSolidBrush(Brush.Color()), shape); });
      return;
    case hbGradient:
      if (Brush.GradientColors.empty()) return;
      GDIPlusStep([&](gdip::TGraphics& G) {
        // Brush angles count clockwise from the top while GDI+ counts clockwise from the x axis,
        // hence the 90 taken off: 90 becomes 0, left to right, and 180 becomes 90, top to bottom.
        // The two end colours are needed to construct the brush; the full list of stops then
        // replaces them.
        gdip::TLinearGradientBrush gradient(Brush.GradientRect, Brush.GradientColors.front(),
                                            Brush.GradientColors.back(), Brush.Angle - 90);
        gradient.SetInterpolationColors(Brush.GradientColors, Brush.GradientPositions);
        G.FillPath(gradient, shape);
      });
      return;
    case hbRadial:
      if (Brush.GradientColors.empty()) return;
      GDIPlusStep([&](gdip::TGraphics& G) {
        // The last colour goes down over the whole shape first, because the gradient brush paints
        // inside its ellipse and the shape may reach beyond it.
        G.FillPath(gdip::TSolidBrush(Brush.GradientColors.back()), shape);
        const float r = Brush.Radius;
        const rtl::TRectF ellipse{Brush.CX - r, Brush.CY - r, Brush.CX + r, Brush.CY + r};
        std::unique_ptr<gdip::TMatrix> matrix;
        if (Brush.Matrix) {
          const THtMatrixData m = HtMatrixDataOf(*Brush.Matrix);
          matrix = std::make_unique<gdip::TMatrix>(m.m11, m.m12, m.m21, m.m22, m.m31, m.m32);
        }
        gdip::TPathGradientBrush gradient(ellipse, matrix.get());
        gradient.SetCenterColor(Brush.GradientColors.front());
        gpcanvas::SetRadialStops(gradient, Brush);
        G.FillPath(gradient, shape);
      });
      return;
  }
}

void THtCanvasGDI::FillGDIPath(const THtBrush& Brush, const THtPathGDI& Path) {
  Canvas->SelectPen(gdi::TPen(gdi::TPenStyle::Null));
  // Fewer than three points enclose no area.
  if (Path.PointCount() <= 2) return;
  if (Brush.Kind == hbRadial) {
    // No radial gradient in GDI: the colour the gradient ends with, which also fills beyond it.
    if (Brush.GradientColors.empty()) return;
    // Goes through this method once more with a brush of that one colour, so the colour tests
    // below apply to it too.
    FillGDIPath(*NewBrush(Brush.GradientColors.back()), Path);
    return;
  }
  const uint32_t color = Brush.Color();
  if (Brush.Kind == hbSolid && (color == kBackgroundColorUnset || !Visible(color))) return;
  // Gradients, opaque colours and devices without blending support take the plain GDI route; on
  // such a device a translucent colour is handed over as it is. What is left is a translucent
  // colour, which a GDI brush cannot express, so it is blended through a clip of the path's shape.
  if (Brush.Kind == hbGradient || (color >> 24) == 0xFF ||
      Canvas->GetDeviceCaps(gdi::TDeviceCap::ShadeBlendCaps) == 0) {
    InternalFillPath(Brush, Path, *Canvas);
    return;
  }
  rtl::TRectF bounds;
  Path.GetBounds(bounds, nullptr);
  // The edges are rounded one by one and the size is taken between them: 10.2 to 20.8 gives left
  // 10 and width 11. A shape that rounds to no width or height is dropped.
  const int32_t left = Round(bounds.Left), top = Round(bounds.Top);
  const int32_t width = Round(bounds.Right) - left, height = Round(bounds.Bottom) - top;
  if (width == 0 || height == 0) return;
  // The clip set below must not outlast this fill. The guard is created once the save has passed
  // its check, so RestoreDC gets a level that exists.
  const int32_t saved = Canvas->SaveDC();
  Check(saved != 0);
  const rtl::TScopeExit restore([&] { Canvas->RestoreDC(saved); });
  // SelectClipPath consumes the path held by the DC, so the path has to be replayed directly
  // before it. And cuts the present clip down to the shape, which keeps an outer clip in force.
  Path.ReplayInto(*Canvas, true);
  Check(gdi::SelectClipPath(*Canvas, gdi::TRegionMode::And));
  // Two spare pixels each way cover edges that rounding cut short, and the clip trims the excess:
  // a width of 11 is blended 13 wide.
  BlendColor(color, left, top, width + 2, height + 2);
}

// Solid brushes fill the path directly; a gradient is painted as rectangles through a clip of the
// path's shape. DC is the one painted on, so brush, pen, clip and saved state must go to it rather
// than to Canvas.
void THtCanvasGDI::InternalFillPath(const THtBrush& Brush, const THtPathGDI& Path, gdi::TDC& DC) {
  if (Path.Empty()) return;
  if (Brush.Kind != hbGradient) {
    AssignBrush(Brush, &DC);
    // The fill mode decides whether overlapping parts of the path become holes, and must be set
    // before FillPath reads it.
    DC.SetPolyFillMode(Path.GetFillModeWinding() ? gdi::TPolyFillMode::Winding
                                                 : gdi::TPolyFillMode::Alternate);
    DC.SelectPen(gdi::TPen(gdi::TPenStyle::Null));
    Path.ReplayInto(DC, true);
    Check(gdi::FillPath(DC));
    return;
  }
  if (Brush.GradientColors.empty()) return;
  DC.SelectBrush(gdi::TBrush::Clear());
  rtl::TRectF bounds;
  Path.GetBounds(bounds, nullptr);
  // The axis of the gradient is measured on this box, so the 2 extra pixels stretch it a little:
  // bounds of 0 to 100 give an axis of 102, with a stop at 0.5 on pixel 51.
  const rtl::TRect box{Round(bounds.Left), Round(bounds.Top), Round(bounds.Right) + 2,
                       Round(bounds.Bottom) + 2};
  const int32_t saved = DC.SaveDC();
  Check(saved != 0);
  const rtl::TScopeExit restore([&] { DC.RestoreDC(saved); });
  Path.ReplayInto(DC, true);
  Check(gdi::SelectClipPath(DC, gdi::TRegionMode::And));
  GradientFillRect(Brush, box, DC);
}

// One gradient rectangle per pair of neighbouring stops, from the side the angle starts on.
void THtCanvasGDI::GradientFillRect(const THtBrush& Brush, const rtl::TRect& R, gdi::TDC& DC) {
  // The angle is reduced to one of four sides, so 60 degrees is drawn like 90, from left to right.
  // Right and Bottom are reversed: the first stop lies at the high end of the axis.
  const TGradientStart start = StartSide(Brush.Angle);
  const bool horizontal = start == TGradientStart::Left || start == TGradientStart::Right;
  const bool reversed = start == TGradientStart::Right || start == TGradientStart::Bottom;
  const int32_t low = horizontal ? R.Left : R.Top;
  const int32_t high = horizontal ? R.Right : R.Bottom;
  const int32_t length = high - low;
  // Where a stop position lies along the gradient's axis.
  const auto at = [&](float Position) {
    const int32_t offset = Round(static_cast<double>(length) * Position);
    return reversed ? high - offset : low + offset;
  };
  std::vector<gdi::TTriVertex> vertices;
  std::vector<gdi::TGradientRect> rects;
  const std::vector<uint32_t>& colors = Brush.GradientColors;
  const std::vector<float>& positions = Brush.GradientPositions;
  // Adding 1 to i instead of subtracting it from size() keeps the test right for empty lists,
  // where an unsigned size would wrap. Lists of unequal length are cut to the shorter, and a
  // single stop gives no rectangle.
  for (size_t i = 0; i + 1 < colors.size() && i + 1 < positions.size(); ++i) {
    size_t first = i, second = i + 1;
    // Swapped so that from lies before to. On a reversed axis of 0 to 100, stops at 0 and 0.25
    // fall on 100 and 75; the rectangle then runs from 75 to 100 with the second stop's colour on
    // the low side.
    if (reversed) std::swap(first, second);
    const int32_t from = at(positions[first]), to = at(positions[second]);
    // Taken before the two corners are added, so it names the first of them. An inner stop is
    // stored twice, once for the rectangle on either side.
    const auto index = static_cast<uint32_t>(vertices.size());
    if (horizontal) {
      vertices.push_back(Vertex(from, R.Top, colors[first]));
      vertices.push_back(Vertex(to, R.Bottom, colors[second]));
    } else {
      vertices.push_back(Vertex(R.Left, from, colors[first]));
      vertices.push_back(Vertex(R.Right, to, colors[second]));
    }
    rects.push_back({index, index + 1});
  }
  if (rects.empty()) return;
  Check(gdi::GradientFill(DC, vertices, rects,
                          horizontal ? gdi::TGradientMode::Horizontal : gdi::TGradientMode::Vertical));
}

}  // namespace vexo
