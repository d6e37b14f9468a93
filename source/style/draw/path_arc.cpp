// Arc geometry of a path class: parametric and polar angles of an ellipse, and SVG's end-point to
// centre conversion of an arc.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "vexo/style/draw/path.h"

namespace vexo {

namespace {

constexpr double kPathArcTurn = 2 * std::numbers::pi;

// One step into range: below 0 gains a turn, above a turn loses one.
double PathArcInRange(double angle) {
  if (angle < 0) return angle + kPathArcTurn;
  if (angle > kPathArcTurn) return angle - kPathArcTurn;
  return angle;
}

// Brought into [0, 2pi] by whole turns; a NaN (or an infinity) stays as it is.
double PathArcResult(double angle) {
  // Adding a turn to minus infinity leaves it unchanged, so without this test the loop below would
  // not end.
  if (!std::isfinite(angle)) return angle;
  while (angle < 0)
    angle += kPathArcTurn;
  while (angle > kPathArcTurn)
    angle -= kPathArcTurn;
  return angle;
}

double PathArcAcos(double value) {
  // Rounding can push a cosine slightly past 1, where acos would return NaN.
  return std::acos(std::clamp(value, -1.0, 1.0));
}

}  // namespace

// Turns the parametric angle of an ellipse point into the polar angle at which the centre sees it.
// With rx = 2 and ry = 1, 45 degrees becomes atan2(1, 2), about 26.6 degrees; XCircle goes the
// other way.
double THtPathClass::XEllipse(double angle, double rx, double ry) const {
  angle = PathArcInRange(angle);
  return PathArcResult(std::atan2(ry * std::sin(angle), rx * std::cos(angle)));
}

double THtPathClass::XCircle(double angle, double rx, double ry) {
  angle = PathArcInRange(angle);
  return PathArcResult(std::atan2(rx * std::sin(angle), ry * std::cos(angle)));
}

// Works in a frame that is rotated by the ellipse's angle and centred between the two end points,
// then turns the centre back. Both radii must be non-zero because they are divisors; ReadArc draws
// a line instead when one is zero. Coinciding end points return early, with no angles computed.
THtArcCenter THtPathClass::CalcArc(double x1, double y1, double x2, double y2, double rx, double ry,
                                   double angle, bool LargeArc, bool Sweep) const {
  THtArcCenter Result;
  rx = std::abs(rx);
  ry = std::abs(ry);
  Result.rx = rx;
  Result.ry = ry;
  if (x1 == x2 && y1 == y2) {
    Result.cx = x1;
    Result.cy = y1;
    return Result;
  }
  const double phi = angle * std::numbers::pi / 180;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  const double dx2 = (x1 - x2) / 2;
  const double dy2 = (y1 - y2) / 2;
  const double x1p = cosPhi * dx2 + sinPhi * dy2;
  const double y1p = -sinPhi * dx2 + cosPhi * dy2;

  const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
  // The radii are too small to reach both points, so they grow by the same factor. Points 10 apart
  // with radii of 3 give lambda = 25 / 9 and radii of 5, with the centre halfway between the
  // points.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double rx2 = rx * rx;
  const double ry2 = ry * ry;
  const double quotient =
      (rx2 * ry2 - rx2 * y1p * y1p - ry2 * x1p * x1p) / (rx2 * y1p * y1p + ry2 * x1p * x1p);
  // Rounding after the scaling above can leave the quotient slightly negative; 0 then puts the
  // centre at the midpoint.
  double k = quotient > 0 ? std::sqrt(quotient) : 0;
  // Two ellipses pass through both points, and the sign picks the centre that fits the two flags.
  if (LargeArc == Sweep) k = -k;
  const double cxp = k * rx * y1p / ry;
  const double cyp = -k * ry * x1p / rx;
  Result.cx = cosPhi * cxp - sinPhi * cyp + (x1 + x2) / 2;
  Result.cy = sinPhi * cxp + cosPhi * cyp + (y1 + y2) / 2;
  Result.rx = rx;
  Result.ry = ry;

  const double ux = (x1p - cxp) / rx;
  const double uy = (y1p - cyp) / ry;
  const double vx = (-x1p - cxp) / rx;
  const double vy = (-y1p - cyp) / ry;
  const double lengthU = std::hypot(ux, uy);
  const double lengthV = std::hypot(vx, vy);
  double theta1 = PathArcAcos(ux / lengthU);
  if (uy < 0) theta1 = -theta1;
  if (theta1 < 0) theta1 += kPathArcTurn;
  double delta = PathArcAcos((ux * vx + uy * vy) / (lengthU * lengthV));
  if (ux * vy - uy * vx < 0) delta = -delta;

  const double start = XEllipse(theta1, rx, ry);
  const double end = XEllipse(theta1 + delta, rx, ry);
  // Both angles were wrapped into one turn, so their difference can have the wrong direction. With
  // Sweep set, 350 to 10 degrees gives -340, which a full turn corrects to 20.
  double sweep = end - start;
  if (!Sweep && sweep > 0) sweep -= kPathArcTurn;
  if (Sweep && sweep < 0) sweep += kPathArcTurn;
  Result.StartAngle = start * 180 / std::numbers::pi;
  Result.SweepAngle = sweep * 180 / std::numbers::pi;
  return Result;
}

}  // namespace vexo
