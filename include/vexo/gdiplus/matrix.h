// An affine transform of six floats, applied to row vectors.
#pragma once

#include <array>
#include <cstddef>

#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/status.h"
#include "vexo/rtl/types.h"

namespace vexo::gdip {

// Where an operation goes relative to the existing transform: Prepend applies it first (in the
// local coordinates), Append after.
enum class TMatrixOrder { Prepend, Append };

// x' = x * m11 + y * m21 + dx, y' = x * m12 + y * m22 + dy.
class VEXO_GDIPLUS_API TMatrix {
 public:
  TMatrix() = default;
  TMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
      : fM11(m11), fM12(m12), fM21(m21), fM22(m22), fDx(dx), fDy(dy) {}

  // m11, m12, m21, m22, dx, dy.
  std::array<float, 6> Elements() const { return {fM11, fM12, fM21, fM22, fDx, fDy}; }
  TMatrix Clone() const { return *this; }

  void Reset() { *this = TMatrix(); }
  void Multiply(const TMatrix& other, TMatrixOrder order);
  void Translate(float dx, float dy, TMatrixOrder order);
  void Scale(float sx, float sy, TMatrixOrder order);
  // Degrees, clockwise in a y-down space.
  void Rotate(float degrees, TMatrixOrder order);
  // InvalidParameter, leaving the matrix as it is, when it has no inverse.
  TStatus Invert();

  bool IsIdentity() const;
  float Determinant() const { return fM11 * fM22 - fM12 * fM21; }
  rtl::TPointF TransformPoint(rtl::TPointF p) const;
  void TransformPoints(rtl::TPointF* points, size_t count) const;
  // The bounds of the rectangle's four corners transformed.
  rtl::TRectF TransformBounds(const rtl::TRectF& r) const;

  friend bool operator==(const TMatrix&, const TMatrix&) = default;

 private:
  float fM11 = 1, fM12 = 0, fM21 = 0, fM22 = 1, fDx = 0, fDy = 0;
};

}  // namespace vexo::gdip
