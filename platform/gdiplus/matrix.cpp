/*
 * Affine transforms for row vectors: a point stands left of the matrix, so the left factor of a
 * product acts first. Translate, Scale and Rotate build an elementary matrix and leave it to
 * Multiply to put it before or after the present transform.
 */
#include "vexo/gdiplus/matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexo::gdip {

namespace {

// first * second: the transform that applies `first`, then `second`.
TMatrix MatrixProduct(const TMatrix& first, const TMatrix& second) {
  const auto [a11, a12, a21, a22, adx, ady] = first.Elements();
  const auto [b11, b12, b21, b22, bdx, bdy] = second.Elements();
  return TMatrix(a11 * b11 + a12 * b21, a11 * b12 + a12 * b22, a21 * b11 + a22 * b21, a21 * b12 + a22 * b22,
                 adx * b11 + ady * b21 + bdx, adx * b12 + ady * b22 + bdy);
}

}  // namespace

// The order matters: on a translation by (10, 0), a scale by 2 takes the point (1, 0) to 12 when
// prepended (scaled, then moved) and to 22 when appended.
void TMatrix::Multiply(const TMatrix& other, TMatrixOrder order) {
  *this = order == TMatrixOrder::Prepend ? MatrixProduct(other, *this) : MatrixProduct(*this, other);
}

void TMatrix::Translate(float dx, float dy, TMatrixOrder order) {
  Multiply(TMatrix(1, 0, 0, 1, dx, dy), order);
}

void TMatrix::Scale(float sx, float sy, TMatrixOrder order) {
  Multiply(TMatrix(sx, 0, 0, sy, 0, 0), order);
}

// A positive angle turns the x axis towards the y axis: 90 degrees take (1, 0) to (0, 1), which
// looks clockwise where y points down.
void TMatrix::Rotate(float degrees, TMatrixOrder order) {
  const double radians = degrees * std::numbers::pi / 180;
  const auto c = static_cast<float>(std::cos(radians));
  const auto s = static_cast<float>(std::sin(radians));
  Multiply(TMatrix(c, s, -s, c, 0, 0), order);
}

TStatus TMatrix::Invert() {
  const double det = static_cast<double>(fM11) * fM22 - static_cast<double>(fM12) * fM21;
  // On failure the matrix keeps its old values, so a caller must look at the status before using
  // it as an inverse.
  if (det == 0 || !std::isfinite(det)) return TStatus::InvalidParameter;
  // The new offset is the old one sent through the inverted linear part and negated, which takes
  // the old image of the origin back to the origin.
  const double m11 = fM22 / det, m12 = -fM12 / det, m21 = -fM21 / det, m22 = fM11 / det;
  *this = TMatrix(static_cast<float>(m11), static_cast<float>(m12), static_cast<float>(m21),
                  static_cast<float>(m22), static_cast<float>(-(fDx * m11 + fDy * m21)),
                  static_cast<float>(-(fDx * m12 + fDy * m22)));
  return TStatus::Ok;
}

bool TMatrix::IsIdentity() const {
  return *this == TMatrix();
}

rtl::TPointF TMatrix::TransformPoint(rtl::TPointF p) const {
  return {p.X * fM11 + p.Y * fM21 + fDx, p.X * fM12 + p.Y * fM22 + fDy};
}

// After a rotation or shear any corner can be the outermost, so all four are transformed and the
// box is grown from the first.
rtl::TRectF TMatrix::TransformBounds(const rtl::TRectF& r) const {
  const rtl::TPointF corners[] = {TransformPoint({r.Left, r.Top}), TransformPoint({r.Right, r.Top}),
                                  TransformPoint({r.Left, r.Bottom}), TransformPoint({r.Right, r.Bottom})};
  rtl::TRectF bounds{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
  for (const rtl::TPointF& p : corners) {
    bounds.Left = std::min(bounds.Left, p.X);
    bounds.Top = std::min(bounds.Top, p.Y);
    bounds.Right = std::max(bounds.Right, p.X);
    bounds.Bottom = std::max(bounds.Bottom, p.Y);
  }
  return bounds;
}

void TMatrix::TransformPoints(rtl::TPointF* points, size_t count) const {
  for (size_t i = 0; i < count; ++i)
    points[i] = TransformPoint(points[i]);
}

}  // namespace vexo::gdip
