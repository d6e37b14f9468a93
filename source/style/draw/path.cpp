/*
 * Composes shapes from a few basic operations: straight outlines become MoveTo and LineTo, curves
 * become AddArc and AddBeziers. The overloads that take a rectangle turn its edges into a width
 * and height and pass them on.
 */
#include "vexo/style/draw/path.h"

#include <algorithm>

#include "vexo/style/draw/custom_path.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPath, rtl::TObject, THtPathClass)

THtPath::THtPath(bool AForClip) : fForClip(AForClip) {}

THtPath::~THtPath() = default;

void THtPath::AddLine(float x1, float y1, float x2, float y2) {
  MoveTo(x1, y1);
  LineTo(x2, y2);
}

void THtPath::AddRectangle(float x, float y, float w, float h) {
  AddLine(x, y, x + w, y);
  LineTo(x + w, y + h);
  LineTo(x, y + h);
  LineTo(x, y);
}

// The outline keeps its size but sits half a unit up and to the left: with x = 10 and w = 100 it
// runs from 9.5 to 109.5. The arcs take diameters, hence the doubled radii.
void THtPath::AddRoundRect(float x, float y, float w, float h, float RadiusX, float RadiusY) {
  const float a = std::min(2 * RadiusX, w);
  const float b = std::min(2 * RadiusY, h);
  const float l = x - 0.5f;
  const float t = y - 0.5f;
  const float r = x + w + 0.5f;
  const float bt = y + h + 0.5f;
  AddLine(l + RadiusX, t, r - RadiusX - 1, t);
  AddArc(r - a - 1, t, a, b, 270, 90, 1);
  LineTo(r - 1, bt - RadiusY - 1);
  AddArc(r - a - 1, bt - b - 1, a, b, 360, 90, 1);
  LineTo(l + RadiusX, bt - 1);
  AddArc(l, bt - b - 1, a, b, 90, 90, 1);
  LineTo(l, bt - RadiusY - 1);
  AddArc(l, t, a, b, 180, 90, 1);
}

void THtPath::AddQBeziers(const TPointFArray& Points) {
  // The list is a start point followed by pairs of control and end point. Five points give n = 2
  // curves, and a left-over sixth is ignored.
  if (Points.size() < 3) return;
  const size_t n = (Points.size() - 3) / 2 + 1;
  TPointFArray cubic;
  cubic.reserve(3 * n + 1);
  cubic.push_back(Points[0]);
  for (size_t i = 0; i < n; ++i) {
    const rtl::TPointF P = cubic.back();
    const rtl::TPointF Q = Points[1 + 2 * i];
    const rtl::TPointF E = Points[2 + 2 * i];
    // Both cubic controls lie two thirds of the way from an end point to Q: for X values P = 0, Q
    // = 6, E = 12 they are 4 and 8.
    cubic.push_back({P.X / 3 + Q.X * 2 / 3, P.Y / 3 + Q.Y * 2 / 3});
    cubic.push_back({Q.X * 2 / 3 + E.X / 3, Q.Y * 2 / 3 + E.Y / 3});
    cubic.push_back(E);
  }
  AddBeziers(cubic);
}

void THtPath::AddEllipse(float x, float y, float w, float h) {
  // The sweep stops just short of a full turn, so the start and end points stay distinct.
  AddArc(x, y, w, h, 0, 359.9f, 1);
}

void THtPath::AddRectangle(const rtl::TRectF& R) {
  AddRectangle(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

void THtPath::AddRoundRect(const rtl::TRectF& R, float RadiusX, float RadiusY) {
  AddRoundRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, RadiusX, RadiusY);
}

}  // namespace vexo
