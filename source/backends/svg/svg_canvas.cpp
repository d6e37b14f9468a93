/*
 * Writes drawing calls as SVG elements into a text buffer. BeginScene creates the buffer, each
 * drawing method appends its element, and SVGText wraps the result in the document's head and end.
 * Every element starts through Body, which first lets Groups bring the output in line with the
 * device context; the rest of the element goes straight to Buf. Gradients are written ahead of the
 * element that refers to them.
 */
#include "vexo/backends/svg/svg_canvas.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "svg_attributes.h"
#include "svg_gradients.h"
#include "svg_groups.h"
#include "vexo/rtl/file_replace.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/draw/pen.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCanvasGDISVG, THtCanvasGDI, THtCanvasGDISVGClass)

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// ` fill="..."`: the brush's colour, or Gradient, the reference to its gradient, when not empty.
void FillAttr(THtSVGWriter& W, const THtBrush& Brush, const String& Gradient) {
  W.S(u" fill=\"");
  if (Gradient.empty())
    W.Color(Brush.Color());
  else
    W.S(Gradient);
  W.S(u"\"");
}

// ` x="x" y="y" width="w" height="h"`.
void BoxAttrs(THtSVGWriter& W, double x, double y, double w, double h) {
  NumberAttr(W, u"x", x);
  NumberAttr(W, u"y", y);
  NumberAttr(W, u"width", w);
  NumberAttr(W, u"height", h);
}

// The box of an outline's centre line: the canvases stroke rectangles inside their box, where SVG
// centres the stroke on the edge.
void OutlineBoxAttrs(THtSVGWriter& W, const THtPen& Pen, double x, double y, double w, double h) {
  // Half the pen width comes off each side: a pen of 2 in a box 0, 0, 10, 10 gives the rectangle
  // 1, 1, 8, 8, whose stroke fills the box exactly.
  const double inset = Pen.Width() / 2.0;
  BoxAttrs(W, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
}

// ` cx cy rx ry` of the ellipse in the box.
void EllipseAttrs(THtSVGWriter& W, double x, double y, double w, double h) {
  NumberAttr(W, u"cx", x + w / 2);
  NumberAttr(W, u"cy", y + h / 2);
  NumberAttr(W, u"rx", w / 2);
  NumberAttr(W, u"ry", h / 2);
}

struct TArcPoint {
  double X;
  double Y;
};

// The arc's end points lie on the ellipse of whole-pixel centre and radii, as the pixels of a
// drawn arc do.
struct TArcEllipse {
  double CX;
  double CY;
  double RX;
  double RY;

  // For x = 0 and w = 21 the centre is Round(10.5 - 0.5) = 10 and the radius Round(10.5 - 0.1) =
  // 10.
  TArcEllipse(double x, double y, double w, double h)
      : CX(static_cast<double>(rtl::Round(x + w / 2 - 0.5))),
        CY(static_cast<double>(rtl::Round(y + h / 2 - 0.5))),
        RX(static_cast<double>(rtl::Round(w / 2 - 0.1))),
        RY(static_cast<double>(rtl::Round(h / 2 - 0.1))) {}

  // Where the ray from the centre at Angle degrees meets the ellipse, rounded.
  TArcPoint At(double Angle) const {
    const double radians = Angle * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // These values stand only when a radius is zero or less, where the division below has no
    // meaning.
    double dx = RX * cosine;
    double dy = RY * sine;
    if (RX > 0 && RY > 0) {
      // Distance from the centre to the ellipse along the true angle. With RX = 20, RY = 10 and 45
      // degrees it is about 12.65, so dx and dy are both about 8.94 and round to 9. Scaling cosine
      // and sine by the radii alone would give 14.14 and 7.07, a point on another ray.
      const double reach = 1 / std::hypot(cosine / RX, sine / RY);
      dx = reach * cosine;
      dy = reach * sine;
    }
    return {CX + static_cast<double>(rtl::Round(dx)), CY + static_cast<double>(rtl::Round(dy))};
  }
};

}  // namespace

THtCanvasGDISVG::THtCanvasGDISVG(const rtl::TObject* ACanvas)
    : THtCanvasGDI(ACanvas), Groups(std::make_unique<TSVGGroups>()) {}

THtCanvasGDISVG::~THtCanvasGDISVG() = default;

void THtCanvasGDISVG::BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX,
                                 float OffsetY, float AScale) {
  // The base class goes first, because Groups is then given the device context of the scene. A new
  // buffer drops the text of the scene before, and gradient numbers start again from 1.
  THtCanvasGDI::BeginScene(AViewPort, AClipRect, OffsetX, OffsetY, AScale);
  Buf = std::make_unique<THtSVGWriter>(kBodyChunk);
  Gradients = 0;
  Groups->BeginScene(DC());
}

THtSVGWriter& THtCanvasGDISVG::Body() {
  // Call this only where an element begins: Groups may write to the buffer here, which inside an
  // open tag would break the markup.
  Groups->Enter(*Buf, DC());
  return *Buf;
}

// Returns the value for a fill attribute: empty for a solid brush, telling the caller to use its
// colour, "none" for a gradient without stops, otherwise a reference such as url(#gradient3) for
// the third gradient of the scene. It writes the gradient at once, so callers must call it before
// they open their own element.
String THtCanvasGDISVG::GradientFill(const THtBrush& Brush) {
  if (Brush.Kind == hbSolid) return {};
  // Without stops the other canvases fill nothing.
  if (Brush.GradientColors.empty() || Brush.GradientPositions.empty()) return u"none";
  WriteGradient(Body(), Brush, ++Gradients);
  return u"url(#gradient" + rtl::IntToStr(Gradients) + u")";
}

void THtCanvasGDISVG::DrawPath(const THtPen& Pen, const THtPath& Path) {
  // The zero is the fill, so only the outline is painted; FillPath passes zeros for the stroke
  // instead.
  Body().Path(Path.AsString(), 0, Pen.Color(), Pen.Width());
}

void THtCanvasGDISVG::FillPath(const THtBrush& Brush, const THtPath& Path) {
  const String gradient = GradientFill(Brush);
  if (gradient.empty()) {
    Body().Path(Path.AsString(), Brush.Color(), 0, 0);
    return;
  }
  Body().S(u"<path  fill=\"").S(gradient).S(u"\"  d=\"").Encoded(Path.AsString(), true).S(u"\"/>");
}

void THtCanvasGDISVG::DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) {
  Body().S(u"<line");
  NumberAttr(*Buf, u"x1", x1);
  NumberAttr(*Buf, u"y1", y1);
  NumberAttr(*Buf, u"x2", x2);
  NumberAttr(*Buf, u"y2", y2);
  Buf->Stroke(Pen).S(u"/>\r\n");
}

void THtCanvasGDISVG::DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
                              float SweepAngle) {
  const TArcEllipse ellipse(x, y, w, h);
  const TArcPoint start = ellipse.At(StartAngle);
  // An SVG arc is given by its end points, which leaves four possible arcs; these two flags pick
  // one. A sweep of -270 sets large and clears clockwise.
  const bool large = std::fabs(SweepAngle) >= 180;
  const bool clockwise = SweepAngle >= 0;
  Body().S(u"<path  fill=\"none\"").Stroke(Pen).S(u" d=\"").Move(start.X, start.Y);
  // With equal end points SVG draws no arc at all, so a full turn goes by way of the point 180
  // degrees on. From 0 degrees it runs to the left end of the ellipse and back. Sweeps beyond 360
  // end up as the same single turn.
  if (std::fabs(SweepAngle) >= 360) {
    // One arc cannot end where it starts: the whole ellipse is two halves.
    const TArcPoint opposite = ellipse.At(static_cast<double>(StartAngle) + 180);
    Buf->Arc(w / 2.0, h / 2.0, 0, large, clockwise, opposite.X, opposite.Y);
    Buf->Arc(w / 2.0, h / 2.0, 0, large, clockwise, start.X, start.Y);
  } else {
    const TArcPoint end = ellipse.At(static_cast<double>(StartAngle) + SweepAngle);
    Buf->Arc(w / 2.0, h / 2.0, 0, large, clockwise, end.X, end.Y);
  }
  Buf->S(u"\"/>");
}

void THtCanvasGDISVG::FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) {
  // This has to come before Body opens the ellipse, or the gradient would land inside its tag.
  const String gradient = GradientFill(Brush);
  Body().S(u"<ellipse");
  EllipseAttrs(*Buf, x, y, w, h);
  FillAttr(*Buf, Brush, gradient);
  Buf->S(u"/>");
}

void THtCanvasGDISVG::DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) {
  Body().S(u"<ellipse");
  EllipseAttrs(*Buf, x, y, w, h);
  Buf->S(u" fill=\"none\"").Stroke(Pen).S(u"/>");
}

void THtCanvasGDISVG::FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) {
  const String gradient = GradientFill(Brush);
  Body().S(u"<rect");
  BoxAttrs(*Buf, x, y, w, h);
  FillAttr(*Buf, Brush, gradient);
  Buf->S(u"/>");
}

void THtCanvasGDISVG::DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) {
  // SVG fills shapes black by default, so an outline has to switch the fill off.
  Body().S(u"<rect fill=\"none\"");
  OutlineBoxAttrs(*Buf, Pen, x, y, w, h);
  Buf->Stroke(Pen).S(u"/>");
}

void THtCanvasGDISVG::RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  Body().S(u"<rect fill=\"none\"");
  OutlineBoxAttrs(*Buf, Pen, R.Left, R.Top, static_cast<double>(R.Right) - R.Left,
                  static_cast<double>(R.Bottom) - R.Top);
  // The radii are written as given; only the box is drawn in by half the pen width.
  NumberAttr(*Buf, u"rx", RadiusX);
  NumberAttr(*Buf, u"ry", RadiusY);
  Buf->Stroke(Pen).S(u"/>");
}

// Needs a BeginScene before it, since that creates Buf. The size is written in whole units and
// does not scale the content.
String THtCanvasGDISVG::SVGText(int32_t AWidth, int32_t AHeight) const {
  String text =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"
      u"<svg version=\"1.0\" xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  text += rtl::IntToStr(AWidth);
  text += u"\" height=\"";
  text += rtl::IntToStr(AHeight);
  text += u"\">";
  text += Buf->AsString();
  // The closing text of Groups goes into the returned string and not into Buf, so the buffer gains
  // no end tags from this call.
  text += Groups->Closing();
  text += u"</svg>";
  return text;
}

void THtCanvasGDISVG::SavetoFile(const String& FileName, int32_t AWidth, int32_t AHeight) {
  std::string bytes(kByteOrderMark);
  // The whole text is built and encoded before the file is touched, so the callback has nothing
  // left to do but write bytes.
  bytes += rtl::UTF8Encode(SVGText(AWidth, AHeight));
  rtl::HtWriteFileReplacing(FileName, [&bytes](rtl::TStream& Stream) {
    Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  });
}

}  // namespace vexo
