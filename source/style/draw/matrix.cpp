/*
 * Implements 2D affine transforms with six values, treating points as row vectors. The base class
 * builds Translate, Scale, Rotate, Reset and Clone from matrices made by the object's own class
 * object, combined through Multiply and Assign. THtCustomMatrix holds the values and does the
 * arithmetic, reading other matrices through GetMatrixData.
 */
#include "vexo/style/draw/matrix.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace vexo {

void HtRaiseAbstractError() {
  throw rtl::EAbstractError("Abstract Error");
}

VEXO_IMPLEMENT_CLASS_OF(THtMatrix, rtl::TObject, THtMatrixClass)
VEXO_IMPLEMENT_CLASS_OF(THtCustomMatrix, THtMatrix, THtMatrixClass)

namespace {
// Compared with the absolute determinant, so strong shrinking counts as singular too: a uniform
// scale of 0.005 gives 0.000025.
constexpr float kSingularDeterminant = 0.0001f;
}  // namespace

// AAngle is in degrees. At 90 the sine is 1 and the cosine about 0, so the point (1, 0) maps to
// (0, 1).
THtMatrix* THtMatrixClass::CreateRotation(float AAngle) const {
  const double radians = static_cast<double>(AAngle) * std::numbers::pi / 180.0;
  const auto s = static_cast<float>(std::sin(radians));
  const auto c = static_cast<float>(std::cos(radians));
  return Create(c, s, -s, c, 0, 0);
}

// Takes ownership of T and applies it after the existing transform. With Scale(2, 2) and then
// Translate(10, 0), the point (1, 1) goes to (2, 2) and then to (12, 2).
void THtMatrix::AppendOwnClass(THtMatrix* T) {
  std::unique_ptr<THtMatrix> owned(T);
  owned->Multiply(*this);
  Assign(*owned);
}

void THtMatrix::Reset() {
  std::unique_ptr<THtMatrix> identity(ClassTypeAs<THtMatrixClass>()->CreateIdentity());
  Assign(*identity);
}

void THtMatrix::Translate(float dx, float dy) {
  AppendOwnClass(ClassTypeAs<THtMatrixClass>()->Create(1, 0, 0, 1, dx, dy));
}

void THtMatrix::Scale(float ScaleX, float ScaleY) {
  AppendOwnClass(ClassTypeAs<THtMatrixClass>()->CreateScaled(ScaleX, ScaleY));
}

void THtMatrix::Rotate(float Angle) {
  AppendOwnClass(ClassTypeAs<THtMatrixClass>()->CreateRotation(Angle));
}

// Maps two opposite corners only. Sorting the results keeps Left <= Right under mirroring: with
// Scale(-1, 1), the edges 1 and 3 become -3 and -1.
rtl::TRectF THtMatrix::TransformRect(const rtl::TRectF& R) const {
  const rtl::TPointF a = TransformPoint({R.Left, R.Top});
  const rtl::TPointF b = TransformPoint({R.Right, R.Bottom});
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// The caller owns the result, which has the class of this object.
THtMatrix* THtMatrix::Clone() const {
  std::unique_ptr<THtMatrix> copy(ClassTypeAs<THtMatrixClass>()->CreateIdentity());
  copy->Assign(*this);
  return copy.release();
}

// Leaves Data untouched, so HtMatrixDataOf answers default data, the value IsIdentity compares
// with, for a class that does not override this.
void THtMatrix::GetMatrixData(THtMatrixData& /*Data*/) const {}

THtMatrixData HtMatrixDataOf(const THtMatrix& M) {
  THtMatrixData data;
  M.GetMatrixData(data);
  return data;
}

THtCustomMatrix::THtCustomMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : Matrix{m11, m12, m21, m22, dx, dy} {}

rtl::TPointF THtCustomMatrix::TransformPoint(const rtl::TPointF& P) const {
  return {P.X * Matrix.m11 + P.Y * Matrix.m21 + Matrix.m31, P.X * Matrix.m12 + P.Y * Matrix.m22 + Matrix.m32};
}

float THtCustomMatrix::Determinant() const {
  return Matrix.m11 * Matrix.m22 - Matrix.m12 * Matrix.m21;
}

bool THtCustomMatrix::Inverse() {
  const float det = Determinant();
  // A singular matrix becomes the identity and the call still answers true.
  if (std::fabs(det) < kSingularDeterminant) {
    Matrix = THtMatrixData{};
    return true;
  }
  const THtMatrixData m = Matrix;
  // This is the inverse before division by the determinant; the appended Scale then divides all
  // six values. For scale 2 with m31 = 10, det is 4, m11 = 2 and m31 = -20 here, and the final
  // values are 0.5 and -5.
  Matrix = {m.m22, -m.m12, -m.m21, m.m11, m.m21 * m.m32 - m.m31 * m.m22, -(m.m32 * m.m11 - m.m31 * m.m12)};
  Scale(1 / det, 1 / det);
  return true;
}

bool THtCustomMatrix::IsIdentity() const {
  return Matrix == THtMatrixData{};
}

// M takes effect before the transform already held, the reverse of AppendOwnClass. Both operands
// are copied first, so M may be this matrix and no overwritten value is read.
void THtCustomMatrix::Multiply(const THtMatrix& M) {
  const THtMatrixData a = HtMatrixDataOf(M);
  const THtMatrixData m = Matrix;
  Matrix.m11 = a.m11 * m.m11 + a.m12 * m.m21;
  Matrix.m12 = a.m11 * m.m12 + a.m12 * m.m22;
  Matrix.m21 = a.m21 * m.m11 + a.m22 * m.m21;
  Matrix.m22 = a.m21 * m.m12 + a.m22 * m.m22;
  Matrix.m31 = a.m31 * m.m11 + a.m32 * m.m21 + m.m31;
  Matrix.m32 = a.m31 * m.m12 + a.m32 * m.m22 + m.m32;
}

void THtCustomMatrix::Assign(const THtMatrix& M) {
  Matrix = HtMatrixDataOf(M);
}

void THtCustomMatrix::GetMatrixData(THtMatrixData& Data) const {
  Data = Matrix;
}

}  // namespace vexo
