/*
 * Implements the drawing matrix on a GDI+ matrix. Translate, Scale and Rotate append, so they act
 * after what the matrix already does, while Multiply prepends, so Other acts first. GPMatrixOf
 * lets a matrix of another back-end take part by copying its six elements.
 */
#include "vexo/backends/gdiplus/matrix.h"

#include "vexo/gdiplus/status.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtMatrixGP, THtMatrix, THtMatrixClass)

THtMatrixGP::THtMatrixGP(float m11, float m12, float m21, float m22, float dx, float dy)
    : M(m11, m12, m21, m22, dx, dy) {}

void THtMatrixGP::Translate(float dx, float dy) {
  if (dx == 0 && dy == 0) return;
  // Order matters: after Scale(2, 2), Translate(10, 0) takes x = 3 to 3 * 2 + 10 = 16.
  M.Translate(dx, dy, gdip::TMatrixOrder::Append);
}

void THtMatrixGP::Scale(float ScaleX, float ScaleY) {
  M.Scale(ScaleX, ScaleY, gdip::TMatrixOrder::Append);
}

void THtMatrixGP::Rotate(float Angle) {
  M.Rotate(Angle, gdip::TMatrixOrder::Append);
}

bool THtMatrixGP::Inverse() {
  // Inverting a copy leaves M as it was when the matrix has no inverse.
  gdip::TMatrix inverted = M;
  if (inverted.Invert() != gdip::TStatus::Ok) return false;
  M = inverted;
  return true;
}

THtMatrix* THtMatrixGP::Clone() const {
  const std::array<float, 6> e = M.Elements();
  return StaticClass().Create(e[0], e[1], e[2], e[3], e[4], e[5]);
}

void THtMatrixGP::Multiply(const THtMatrix& Other) {
  M.Multiply(GPMatrixOf(Other), gdip::TMatrixOrder::Prepend);
}

void THtMatrixGP::Assign(const THtMatrix& Other) {
  M = GPMatrixOf(Other);
}

void THtMatrixGP::GetMatrixData(THtMatrixData& Data) const {
  const std::array<float, 6> e = M.Elements();
  Data = {e[0], e[1], e[2], e[3], e[4], e[5]};
}

gdip::TMatrix GPMatrixOf(const THtMatrix& Matrix) {
  if (const auto* gp = dynamic_cast<const THtMatrixGP*>(&Matrix)) return gp->M;
  const THtMatrixData d = HtMatrixDataOf(Matrix);
  return {d.m11, d.m12, d.m21, d.m22, d.m31, d.m32};
}

}  // namespace vexo
