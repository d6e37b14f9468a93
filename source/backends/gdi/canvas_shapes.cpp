// Lines, arcs, ellipses, rectangles and rounded rectangles of the GDI canvas.
#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/gdi/support.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/path.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gfx/pixels.h"
#include "vexo/style/values/background.h"

namespace vexo {

using gdicanvas::Check;
using gdicanvas::GPPen;
using gdicanvas::PointAt;
using gdicanvas::Round;
using gdicanvas::Visible;

namespace {

// The GDI rectangle whose outline of the pen's width lies inside x .. x + w - 1, y .. y + h - 1 at
// scale 1: a one-pixel pen runs through the edge pixels, a wider one is centred half its width in.
rtl::TRect OutlineBox(float x, float y, float w, float h, float PenWidth) {
  // With x 10 and w 20, a pen of 1 gives left 10 (from 9.9) and right 29 (from 28.9); a pen of 3
  // has a 1.49 and b 2.49 and gives 11 and 27. The small offsets keep an edge that lies exactly on
  // a half from depending on how ties are rounded.
  const int32_t t = Round(PenWidth);
  double a = -0.1, b = 0.1;
  if (t != 1) {
    a = PenWidth / 2.0 - 0.01;
    b = t % 2 != 0 ? a + 1 : a;
  }
  return {MathRound(x + a), MathRound(y + a), MathRound(x + w - b - 1), MathRound(y + h - b - 1)};
}

bool Stroked(const THtPen& Pen) {
  return Pen.Style() != hpsClear && Visible(Pen.Color());
}

}  // namespace

void THtCanvasGDI::DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) {
  if (!Canvas) return;
  AssignPen(Pen);
  // Taking off 0.1 moves a coordinate of exactly one half to the lower pixel: 10.5 becomes 10.4
  // and then 10.
  Canvas->MoveToEx(MathRound(x1 - 0.1), MathRound(y1 - 0.1));
  Check(gdi::LineTo(*Canvas, MathRound(x2 - 0.1), MathRound(y2 - 0.1)));
}

// Circles use AngleArc, which takes angles; other ellipses use Arc, which takes points giving the
// directions of both ends.
void THtCanvasGDI::DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
                           float SweepAngle) {
  if (!Canvas) return;
  AssignPen(Pen);
  const int32_t cx = Round(x + w / 2.0);
  const int32_t cy = Round(y + h / 2.0);
  if (w == h) {
    const int32_t radius = Round(w / 2.0);
    // The angle arc draws a line from the current position to its start.
    const rtl::TPoint start = PointAt(cx, cy, radius, StartAngle);
    // With the position already on the start of the arc, that line has no length.
    Canvas->MoveToEx(start.X, start.Y);
    // Angles here run clockwise and those of AngleArc counterclockwise, so both change sign. The
    // radius is kept at 0 or more because a negative one would turn into a huge unsigned value.
    Check(
        gdi::AngleArc(*Canvas, cx, cy, static_cast<uint32_t>(std::max(radius, 0)), -StartAngle, -SweepAngle));
    return;
  }
  // Arc uses the two points merely as directions from the centre, so they need not lie on the
  // ellipse. The longer side as radius puts them well outside it, 40 for a shape of 40 by 20,
  // which makes their rounding to whole pixels matter less.
  const int32_t r = Round(std::max(w, h));
  const rtl::TPoint start = PointAt(cx, cy, r, StartAngle);
  const rtl::TPoint end = PointAt(cx, cy, r, double{StartAngle} + SweepAngle);
  const gdi::TArcDirection direction = Canvas->SetArcDirection(
      SweepAngle < 0 ? gdi::TArcDirection::CounterClockwise : gdi::TArcDirection::Clockwise);
  const bool drawn =
      gdi::Arc(*Canvas, Round(x), Round(y), Round(x + w), Round(y + h), start.X, start.Y, end.X, end.Y);
  // The old direction goes back before the result is checked, so a failed draw cannot leave the DC
  // with the changed one.
  Canvas->SetArcDirection(direction);
  Check(drawn);
}

// Turns a simple shape into a path, so that gradient fills are handled by FillPath and its choice
// between GDI+ and GDI.
void THtCanvasGDI::FillShape(const THtBrush& Brush, float x, float y, float w, float h, bool Ellipse) {
  const std::unique_ptr<THtPath> path = NewShapePath();
  if (Ellipse) {
    path->AddEllipse(x, y, w, h);
  } else {
    path->AddRectangle(x, y, w, h);
  }
  FillPath(Brush, *path);
}

void THtCanvasGDI::FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) {
  if (!Canvas) return;
  if (Brush.Kind != hbSolid) {
    FillShape(Brush, x, y, w, h, true);
    return;
  }
  if (FAllowGDIP) {
    GDIPlusStep([&](gdip::TGraphics& G) { G.FillEllipse(gdip::TSolidBrush(Brush.Color()), x, y, w, h); });
    return;
  }
  AssignBrush(Brush);
  // Ellipse also outlines with the selected pen, so a null pen has to be in place for a pure fill.
  Canvas->SelectPen(gdi::TPen(gdi::TPenStyle::Null));
  // Position and size are rounded apart, which keeps the pixel size independent of the position: x
  // 0.4 and w 10.3 give 0 to 10, where rounding the sum would end at 11. DrawEllipse rounds alike
  // on its GDI route.
  Check(gdi::Ellipse(*Canvas, Round(x), Round(y), Round(x) + Round(w), Round(y) + Round(h)));
}

void THtCanvasGDI::DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) {
  if (!Canvas) return;
  if (FAllowGDIP) {
    if (Stroked(Pen)) GDIPlusStep([&](gdip::TGraphics& G) { G.DrawEllipse(GPPen(Pen), x, y, w, h); });
    return;
  }
  AssignPen(Pen);
  Check(gdi::Ellipse(*Canvas, Round(x), Round(y), Round(x) + Round(w), Round(y) + Round(h)));
}

void THtCanvasGDI::DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) {
  if (!Canvas) return;
  AssignPen(Pen);
  const uint32_t color = Pen.Color();
  // A GDI pen carries no alpha, so a colour has to be fully opaque to take this route.
  if ((color >> 24) == 0xFF) {
    const rtl::TRect box = OutlineBox(x, y, w, h, Pen.Width());
    Check(gdi::Rectangle(*Canvas, box.Left, box.Top, box.Right, box.Bottom));
    return;
  }
  // Translucent: four blended edges, each corner blended twice.
  const int32_t t = Round(Pen.Width());
  // A pen that rounds to 0 pixels, such as 0.3, draws nothing here.
  if (t <= 0 || Pen.Style() == hpsClear) return;
  BlendColor(color, Round(x), Round(y), Round(w), t);
  if (h > 0) BlendColor(color, Round(x + w - t), Round(y), t, Round(h));
  if (Round(w) > 0) BlendColor(color, Round(x), Round(y + h - t), Round(w), t);
  BlendColor(color, Round(x), Round(y), t, Round(h));
}

void THtCanvasGDI::FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) {
  // Written as negated comparisons so that a NaN size is turned away too.
  if (!Canvas || !(w > 0) || !(h > 0)) return;
  if (Brush.Kind != hbSolid) {
    FillShape(Brush, x, y, w, h, false);
    return;
  }
  const uint32_t color = Brush.Color();
  if (color == kBackgroundColorUnset) return;
  AssignBrush(Brush);
  Canvas->SelectPen(gdi::TPen(gdi::TPenStyle::Null));
  if ((color >> 24) == 0xFF) {
    // Here the far edges are rounded as sums, so rectangles that touch share an edge: one from 0.4
    // with width 10.3 ends at 11, and one starting at 10.7 begins there.
    Check(gdi::FillRect(*Canvas, {Round(x), Round(y), Round(x + w), Round(y + h)}, Canvas->Brush()));
    return;
  }
  if (w <= 0.5f || h <= 0.5f) return;
  gdi::TDC& pixel = OnePixel(color);
  // A single pixel of the colour is stretched over the rectangle. The constant alpha of 255 leaves
  // the transparency to the alpha in the pixel itself.
  Check(gdi::AlphaBlend(*Canvas, Round(x), Round(y), Round(w), Round(h), pixel, 0, 0, 1, 1, {255, true}));
}

void THtCanvasGDI::RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  if (!Canvas) return;
  const float W = Pen.Width();
  if (Paged() || !FAllowGDIP) {
    AssignPen(Pen);
    const rtl::TRect box = OutlineBox(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, W);
    // GDI wants the full width and height of the corner ellipse, hence twice the radii.
    Check(gdi::RoundRect(*Canvas, box.Left, box.Top, box.Right, box.Bottom, Round(2.0 * RadiusX),
                         Round(2.0 * RadiusY)));
    return;
  }
  const std::unique_ptr<THtPath> path = NewShapePath();
  // The outline is moved in by half the pen on each side, so the stroke stays within R: 0 to 100
  // with a pen of 4 gives a path from 2 to 98. The qualified call runs the base class's version
  // even if the path's class overrides it.
  path->THtPath::AddRoundRect(R.Left + W / 2, R.Top + W / 2, R.Right - R.Left - W, R.Bottom - R.Top - W,
                              RadiusX, RadiusY);
  DrawPath(Pen, *path);
}

}  // namespace vexo
