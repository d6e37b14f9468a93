// THtMatrixGP: the drawing model's matrix on the GDI+-shaped layer's matrix.
#pragma once

#include "vexo/gdiplus/matrix.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtMatrixGP : public THtMatrix {
  VEXO_CLASS_META(THtMatrixGP, THtMatrixClass)

 public:
  THtMatrixGP(float m11, float m12, float m21, float m22, float dx, float dy);

  void Reset() override { M.Reset(); }
  // Translate, Scale and Rotate apply after what the matrix holds; Translate(0, 0) does nothing.
  void Translate(float dx, float dy) override;
  void Scale(float ScaleX, float ScaleY) override;
  void Rotate(float Angle) override;
  rtl::TPointF TransformPoint(const rtl::TPointF& P) const override { return M.TransformPoint(P); }
  // A singular matrix stays as it is and answers false.
  bool Inverse() override;
  bool IsIdentity() const override { return M.IsIdentity(); }
  THtMatrix* Clone() const override;
  // M is applied first: self becomes M * self.
  void Multiply(const THtMatrix& Other) override;
  void Assign(const THtMatrix& Other) override;
  void GetMatrixData(THtMatrixData& Data) const override;

  gdip::TMatrix M;
};

// The facade matrix holding the values of any drawing-model matrix.
VEXO_VIEW_API gdip::TMatrix GPMatrixOf(const THtMatrix& Matrix);

}  // namespace vexo
