// THtMatrixGDI: the drawing model's matrix as a GDI world transform of six 32-bit floats.
#pragma once

#include "vexo/gdi/dc.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/export.h"

namespace vexo {

// Row vectors, as THtCustomMatrix: Multiply(M) makes self M x self (M applied first).
class VEXO_VIEW_API THtMatrixGDI : public THtCustomMatrix {
  VEXO_CLASS_META(THtMatrixGDI, THtMatrixClass)

 public:
  using THtCustomMatrix::THtCustomMatrix;

  // Each applies after what the matrix holds.
  void Translate(float dx, float dy) override;
  void Scale(float ScaleX, float ScaleY) override;
  // Each row (u, v) of the matrix becomes (u c - v s, u s + v c), c and s of the angle in degrees.
  void Rotate(float Angle) override;
  // The identity only for a determinant of exactly 0, else the adjugate over the determinant;
  // true either way.
  bool Inverse() override;

  // The world transform of the same values.
  gdi::TXForm XForm() const;
};

}  // namespace vexo
