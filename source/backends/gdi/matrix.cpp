/*
 * Holds a 2D affine transform for row vectors, with the translation in m31 and m32, and converts
 * it to the GDI form. Translation, scaling and rotation are applied after what is already there,
 * so the order of calls matters: translating by 10 and then scaling by 2 moves by 20, the other
 * way round by 10.
 */
#include "vexo/backends/gdi/matrix.h"

#include <cmath>
#include <numbers>

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtMatrixGDI, THtCustomMatrix, THtMatrixClass)

void THtMatrixGDI::Translate(float dx, float dy) {
  Matrix.m31 += dx;
  Matrix.m32 += dy;
}

void THtMatrixGDI::Scale(float ScaleX, float ScaleY) {
  Matrix.m11 *= ScaleX;
  Matrix.m21 *= ScaleX;
  Matrix.m31 *= ScaleX;
  Matrix.m12 *= ScaleY;
  Matrix.m22 *= ScaleY;
  Matrix.m32 *= ScaleY;
}

void THtMatrixGDI::Rotate(float Angle) {
  const double radians = double{Angle} * std::numbers::pi / 180;
  const auto c = static_cast<float>(std::cos(radians));
  const auto s = static_cast<float>(std::sin(radians));
  // x holds the new u until v is computed, because v still needs the old one.
  const auto rotated = [c, s](float& u, float& v) {
    const float x = u * c - v * s;
    v = u * s + v * c;
    u = x;
  };
  rotated(Matrix.m11, Matrix.m12);
  rotated(Matrix.m21, Matrix.m22);
  rotated(Matrix.m31, Matrix.m32);
}

bool THtMatrixGDI::Inverse() {
  const float det = Determinant();
  // A matrix without an inverse becomes the default value, and the result is true all the same.
  if (det == 0) {
    Matrix = THtMatrixData{};
    return true;
  }
  const THtMatrixData m = Matrix;
  // Scale 2 with translation 10 on both axes has det 4 and gives scale 0.5 and translation -5.
  Matrix = {m.m22 / det,
            -m.m12 / det,
            -m.m21 / det,
            m.m11 / det,
            (m.m21 * m.m32 - m.m22 * m.m31) / det,
            (m.m12 * m.m31 - m.m11 * m.m32) / det};
  return true;
}

gdi::TXForm THtMatrixGDI::XForm() const {
  return {Matrix.m11, Matrix.m12, Matrix.m21, Matrix.m22, Matrix.m31, Matrix.m32};
}

}  // namespace vexo
