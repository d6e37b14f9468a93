// The canvas's shapes, glyphs and text effects, all built on DrawPath, FillPath and DrawString.
#include <algorithm>
#include <cmath>

#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

namespace {
// The pen width AddArc is given for every curve here, whatever the pen's real width; THtCustomPath
// ignores it.
constexpr float kArcPenHint = 1;
// Past this many points a wavy line stops: a longer one is no spelling mark.
constexpr int64_t kMaxWavyLinePoints = 1 << 20;
constexpr double kWavyLineStep = 3;

constexpr uint32_t kGlyphPenColor = 0xFF000000;
constexpr uint32_t kGlyphDisabledPenColor = 0xFFAAAAAA;
constexpr uint32_t kGlyphHoverPenColor = 0xFF000050;

// Disabled is tested first, so a disabled glyph stays grey under the pointer.
uint32_t GlyphPenColor(bool Hover, bool Disabled) {
  if (Disabled) return kGlyphDisabledPenColor;
  return Hover ? kGlyphHoverPenColor : kGlyphPenColor;
}
}  // namespace

void THtCanvas::DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) {
  const auto path = NewShapePath();
  path->AddLine(x1, y1, x2, y2);
  DrawPath(Pen, *path);
}

void THtCanvas::DrawArc(const THtPen& Pen, float x, float y, float w, float h, float StartAngle,
                        float SweepAngle) {
  const auto path = NewShapePath();
  path->AddArc(x, y, w, h, StartAngle, SweepAngle, kArcPenHint);
  DrawPath(Pen, *path);
}

void THtCanvas::FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) {
  const auto path = NewShapePath();
  // The sweep stops a tenth of a degree short of a full turn; CloseFigure bridges the rest with a
  // straight line.
  path->AddArc(x, y, w, h, 0, 359.9f, kArcPenHint);
  path->CloseFigure();
  FillPath(Brush, *path);
}

void THtCanvas::DrawEllipse(const THtPen& Pen, float x, float y, float w, float h) {
  const auto path = NewShapePath();
  path->AddArc(x, y, w, h, 0, 360, kArcPenHint);
  path->CloseFigure();
  DrawPath(Pen, *path);
}

void THtCanvas::FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) {
  const auto path = NewShapePath();
  path->AddRectangle(x, y, w, h);
  FillPath(Brush, *path);
}

void THtCanvas::DrawRectangle(const THtPen& Pen, float x, float y, float w, float h) {
  const auto path = NewShapePath();
  path->AddRectangle(x, y, w, h);
  DrawPath(Pen, *path);
}

void THtCanvas::FillRectangle(const THtBrush& Brush, const rtl::TRectF& R) {
  FillRectangle(Brush, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

void THtCanvas::DrawRectangle(const THtPen& Pen, const rtl::TRectF& R) {
  DrawRectangle(Pen, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

// Draws the outline as four arcs and four lines, each with its own DrawPath call, clockwise from
// the top left corner. The box is first shrunk by half the pen's width so that a stroke centred on
// its edge stays within R. With R = (0, 0, 100, 40), radii of 5 and a pen of 2, the sides lie at 1
// and 99, and the top line runs from 6 to 94.
void THtCanvas::RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  const float width = R.Right - R.Left;
  const float height = R.Bottom - R.Top;
  // An arc's box is two radii wide and high, but no larger than R: a radius of 30 in a width of 40
  // gives 40, not 60.
  const float dx = std::min(2 * RadiusX, width);
  const float dy = std::min(2 * RadiusY, height);
  const float pw = Pen.Width();
  const float left = R.Left + pw / 2;
  const float top = R.Top + pw / 2;
  const float right = R.Right - pw / 2;
  const float bottom = R.Bottom - pw / 2;
  // The radii cover the whole inner box: the outline is an ellipse.
  if (2 * RadiusX >= right - left && 2 * RadiusY >= std::max(bottom - top, 0.0f)) {
    DrawEllipse(Pen, R.Left, R.Top, width, height);
    return;
  }
  // Each arc reaches pw degrees past both ends so that the lines join without gaps.
  const float sweep = 90 + 2 * pw;
  const float mid = (left + right) / 2;
  // Angles grow clockwise from the right-hand side, so 180 to 270 is the top left corner; a pen of
  // 2 stretches that to 178 to 272.
  DrawArc(Pen, left, top, dx, dy, 180 - pw, sweep);
  // Holding both ends at the middle keeps a radius above half the width from making the line run
  // backwards: it shrinks to a point.
  DrawLine(Pen, std::min(left + RadiusX, mid), top, std::max(right - RadiusX, mid), top);
  DrawArc(Pen, right - dx, top, dx, dy, 270 - pw, sweep);
  DrawLine(Pen, right, top + RadiusY, right, bottom - RadiusY);
  DrawArc(Pen, right - dx, bottom - dy, dx, dy, 360 - pw, sweep);
  DrawLine(Pen, right - RadiusX, bottom, left + RadiusX, bottom);
  DrawArc(Pen, left, bottom - dy, dx, dy, 90 - pw, sweep);
  DrawLine(Pen, left, top + RadiusY, left, bottom - RadiusY);
}

void THtCanvas::FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  const auto path = NewShapePath();
  path->AddRoundRect(R, RadiusX, RadiusY);
  FillPath(Brush, *path);
}

void THtCanvas::DrawCheck(const rtl::TRectF& R, bool Checked, bool /*Active*/, bool HOver, bool Disabled) {
  const auto pen = NewPen(GlyphPenColor(HOver, Disabled), 1);
  DrawRectangle(*pen, R.Left + 1, R.Top + 1, R.Right - R.Left - 2, R.Bottom - R.Top - 2);
  if (!Checked) return;
  // The frame is drawn by now, so the wider pen affects the tick alone.
  pen->SetWidth(2);
  // The offsets are fixed and do not scale with R. In a 13 by 13 box at the origin the tick goes
  // from (4, 5) to (6, 8) to (11, 3).
  DrawLine(*pen, R.Left + 4, R.Bottom - 8, R.Left + 6, R.Bottom - 5);
  DrawLine(*pen, R.Left + 6, R.Bottom - 5, R.Left + 11, R.Top + 3);
}

void THtCanvas::DrawRadio(const rtl::TRectF& R, bool Checked, bool /*Active*/, bool Hover, bool Disabled) {
  const auto pen = NewPen(GlyphPenColor(Hover, Disabled), 1);
  const auto brush = NewBrush(0xFF000000);
  const float width = R.Right - R.Left;
  const float height = R.Bottom - R.Top;
  // Ring and dot share a centre: in a width of 13 the ring spans 0 to 10 and the dot 3 to 7, both
  // centred on 5.
  DrawEllipse(*pen, R.Left, R.Top, width - 3, height - 3);
  if (Checked) FillEllipse(*brush, R.Left + 3, R.Top + 3, width - 9, height - 9);
}

void THtCanvas::DrawButton(const rtl::TRectF& R, bool /*Checked*/, bool Active, bool Hover,
                           bool /*Disabled*/) {
  const auto pen = NewPen(Active ? 0xFF505090 : 0xFF909090, 1);
  const std::unique_ptr<THtBrush> brush(Meta().BrushClass()->CreateGradient(R, 0, 0, 1));
  uint32_t topColor = 0xFFEEEEEE;
  uint32_t bottomColor = 0xFFDDDDDD;
  if (Active) {
    topColor = 0xFFE3F9FF;
    bottomColor = 0xFFA5D0E5;
  } else if (Hover) {
    topColor = 0xFFE3F9FF;
    bottomColor = 0xFFBADFF0;
  }
  // The two stops at 0.5 make a hard edge: each half of the gradient is one flat colour, with no
  // blending between them.
  brush->SetGradientColors({0, 0.5f, 0.5f, 1}, {topColor, topColor, bottomColor, bottomColor});
  FillRoundRect(*brush, R, 5, 5);
  RoundRect(*pen, R, 5, 5);
}

void THtCanvas::DrawWavyLine(float x1, float y1, float x2, float /*y2*/, const THtPen& Pen) {
  // A NaN would pass through the min and max below and make the conversion to int64_t undefined.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2)) return;
  const auto path = NewShapePath();
  path->MoveTo(x1, y1 + 1);
  // Steps are counted in double: a float x stops advancing once 3 is below its precision.
  const double span = static_cast<double>(x2) - x1;
  // A span of 10 gives 4 steps, at offsets 3, 6, 9 and 10, the last one cut off at x2. An x2 left
  // of x1 gives no steps and leaves only the move.
  const auto steps = static_cast<int64_t>(
      std::min(std::ceil(std::max(span, 0.0) / kWavyLineStep), static_cast<double>(kMaxWavyLinePoints)));
  for (int64_t step = 1; step <= steps; ++step) {
    const double x = std::min(x1 + kWavyLineStep * static_cast<double>(step), static_cast<double>(x2));
    path->LineTo(static_cast<float>(x), step % 2 == 1 ? y1 - 1 : y1 + 1);
  }
  DrawPath(Pen, *path);
}

std::unique_ptr<THtTextObject> THtCanvas::CreateTextObject(const String&, const THtFont&, const rtl::TRectF&,
                                                           int32_t, int32_t, bool, bool) {
  // No text object is prepared here, whatever the arguments, so a caller must be ready for null.
  return nullptr;
}

void THtCanvas::DrawTextShadow(const String& s, const rtl::TRectF& R, THtFont& Font, bool RTL, bool Ellipsis,
                               float HOffset, float VOffset, float /*Blur*/, uint32_t ShadowColor) {
  const auto length = static_cast<int32_t>(std::min<std::size_t>(s.size(), INT32_MAX));
  const rtl::TRectF shadowRect{R.Left + HOffset, R.Top + VOffset, R.Right + HOffset, R.Bottom + VOffset};
  {
    // Cached fonts are shared: the font leaves in its own colour however the shadow's drawing ends.
    const uint32_t color = Font.Color;
    const uint32_t decorationColor = Font.TextDecorationColor;
    // Passing 0 as the decoration colour makes SetColor use the shadow's colour for the decoration
    // too.
    Font.SetColor(ShadowColor, Font.Opacity, 0);
    const rtl::TScopeExit restoreColor([&] { Font.SetColor(color, Font.Opacity, decorationColor); });
    DrawString(s, shadowRect, Font, 1, length, RTL, Ellipsis);
  }
  // The text comes last so that it lies over its shadow, and outside the inner scope so that the
  // font has its own colours back.
  DrawString(s, R, Font, 1, length, RTL, Ellipsis);
}

}  // namespace vexo
