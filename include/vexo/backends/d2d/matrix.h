// THtMatrixDX: the drawing model's matrix as a Direct2D 3x2 matrix.
#pragma once

#include "vexo/d2d/records.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/export.h"

namespace vexo {

// The values of any drawing-model matrix as a Direct2D matrix.
VEXO_VIEW_API d2d::TD2D_MATRIX_3X2_F DXMatrixOf(const THtMatrix& Matrix);

class VEXO_VIEW_API THtMatrixDX : public THtMatrix {
  VEXO_CLASS_META(THtMatrixDX, THtMatrixClass)

 public:
  THtMatrixDX(float m11, float m12, float m21, float m22, float dx, float dy)
      : M{m11, m12, m21, m22, dx, dy} {}

  void Reset() override { M = {}; }
  // Translate, Scale and Rotate apply after what the matrix holds; positive angles turn clockwise
  // on screen.
  void Translate(float dx, float dy) override;
  void Scale(float ScaleX, float ScaleY) override;
  void Rotate(float Angle) override;
  rtl::TPointF TransformPoint(const rtl::TPointF& P) const override;
  // A singular matrix stays as it is and answers false.
  bool Inverse() override;
  bool IsIdentity() const override { return M == d2d::TD2D_MATRIX_3X2_F{}; }
  THtMatrix* Clone() const override;
  // Other is applied first: self becomes Other * self.
  void Multiply(const THtMatrix& Other) override;
  void Assign(const THtMatrix& Other) override { M = DXMatrixOf(Other); }
  void GetMatrixData(THtMatrixData& Data) const override;

  d2d::TD2D_MATRIX_3X2_F M;
};

}  // namespace vexo
