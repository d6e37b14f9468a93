// Affine 2 x 3 transforms in row-vector form: x' = x*m11 + y*m21 + m31, y' = x*m12 + y*m22 + m32.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

struct VEXO_CORE_API THtMatrixData {
  float m11 = 1, m12 = 0, m21 = 0, m22 = 1, m31 = 0, m32 = 0;
  friend bool operator==(const THtMatrixData&, const THtMatrixData&) = default;
};

// The virtual constructor Create(m11, m12, m21, m22, dx, dy); CreateScaled and CreateRotation go
// through it.
class VEXO_CORE_API THtMatrixClass : public THtClassOf<THtMatrix, float, float, float, float, float, float> {
 public:
  using THtClassOf::THtClassOf;

  THtMatrix* CreateIdentity() const { return Create(1, 0, 0, 1, 0, 0); }
  THtMatrix* CreateScaled(float ScaleX, float ScaleY) const { return Create(ScaleX, 0, 0, ScaleY, 0, 0); }
  // (c, s, -s, c, 0, 0) of the angle in degrees, computed in double.
  THtMatrix* CreateRotation(float AAngle) const;
};

class VEXO_CORE_API THtMatrix : public rtl::TObject {
  VEXO_CLASS_META(THtMatrix, THtMatrixClass)

 public:
  THtMatrix() = default;
  THtMatrix(const THtMatrix&) = delete;
  THtMatrix& operator=(const THtMatrix&) = delete;

  virtual void AfterConstruction() {}

  // Translate, Scale and Rotate apply after what the matrix holds: p -> p * self * T.
  virtual void Reset();
  virtual void Translate(float dx, float dy);
  virtual void Scale(float ScaleX, float ScaleY);
  virtual void Rotate(float Angle);
  virtual rtl::TPointF TransformPoint(const rtl::TPointF& P) const = 0;
  // Maps the corners (Left, Top) and (Right, Bottom) only, then orders them.
  virtual rtl::TRectF TransformRect(const rtl::TRectF& R) const;
  virtual bool Inverse() = 0;
  virtual bool IsIdentity() const { return false; }
  virtual THtMatrix* Clone() const;
  // Self becomes M * self: M is applied first.
  virtual void Multiply(const THtMatrix& M) = 0;
  virtual void Assign(const THtMatrix& M) = 0;
  // The six values; the base writes nothing.
  virtual void GetMatrixData(THtMatrixData& Data) const;

 private:
  void AppendOwnClass(THtMatrix* T);
};

// The plain-arithmetic matrix every back-end may use.
class VEXO_CORE_API THtCustomMatrix : public THtMatrix {
  VEXO_CLASS_META(THtCustomMatrix, THtMatrixClass)

 public:
  THtCustomMatrix(float m11, float m12, float m21, float m22, float dx, float dy);

  rtl::TPointF TransformPoint(const rtl::TPointF& P) const override;
  // The identity below |det| 0.0001, else the adjoint scaled by 1/det; true either way.
  bool Inverse() override;
  bool IsIdentity() const override;
  void Multiply(const THtMatrix& M) override;
  void Assign(const THtMatrix& M) override;
  void GetMatrixData(THtMatrixData& Data) const override;
  float Determinant() const;

  THtMatrixData Matrix;
};

// The values of any matrix, read through GetMatrixData (identity when it reports none).
VEXO_CORE_API THtMatrixData HtMatrixDataOf(const THtMatrix& M);

}  // namespace vexo
