/*
 * Keeps a 2D affine transform in a Direct2D 3x2 matrix. Translate, Scale and Rotate pass their
 * step as the second factor, while Multiply passes the other matrix as the first, so swapping the
 * arguments would change the order in which transforms apply.
 */
#include "vexo/backends/d2d/matrix.h"

#include "vexo/d2d/helpers.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtMatrixDX, THtMatrix, THtMatrixClass)

void THtMatrixDX::Translate(float dx, float dy) {
  M = d2d::Matrix3X2F_Multiply(M, d2d::Matrix3x2F_Translation(dx, dy));
}

void THtMatrixDX::Scale(float ScaleX, float ScaleY) {
  M = d2d::Matrix3X2F_Multiply(M, d2d::Matrix3x2F_Scale(ScaleX, ScaleY));
}

void THtMatrixDX::Rotate(float Angle) {
  M = d2d::Matrix3X2F_Multiply(M, d2d::Matrix3x2F_Rotation(Angle));
}

rtl::TPointF THtMatrixDX::TransformPoint(const rtl::TPointF& P) const {
  const d2d::TD2D_POINT_2F mapped = d2d::Matrix3X2F_TransformPoint(M, {P.X, P.Y});
  return {mapped.x, mapped.y};
}

bool THtMatrixDX::Inverse() {
  return d2d::Matrix3X2F_Invert(M);
}

THtMatrix* THtMatrixDX::Clone() const {
  return StaticClass().Create(M.m11, M.m12, M.m21, M.m22, M.dx, M.dy);
}

void THtMatrixDX::Multiply(const THtMatrix& Other) {
  M = d2d::Matrix3X2F_Multiply(DXMatrixOf(Other), M);
}

void THtMatrixDX::GetMatrixData(THtMatrixData& Data) const {
  Data = {M.m11, M.m12, M.m21, M.m22, M.dx, M.dy};
}

d2d::TD2D_MATRIX_3X2_F DXMatrixOf(const THtMatrix& Matrix) {
  // A matrix of this class is read directly; any other kind goes through the general data, whose
  // m31 and m32 fill the translation places.
  if (const auto* dx = dynamic_cast<const THtMatrixDX*>(&Matrix)) return dx->M;
  const THtMatrixData d = HtMatrixDataOf(Matrix);
  return {d.m11, d.m12, d.m21, d.m22, d.m31, d.m32};
}

}  // namespace vexo
