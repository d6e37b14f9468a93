// How an image's colours change as it is drawn.
#pragma once

#include <array>
#include <optional>

#include "vexo/gdiplus/export.h"

namespace vexo::gdip {

// [r g b a 1] x M on straight colours in 0..1: M[3][3] scales alpha, the fifth row holds offsets.
using TColorMatrix = std::array<std::array<float, 5>, 5>;

VEXO_GDIPLUS_API TColorMatrix IdentityColorMatrix();

class VEXO_GDIPLUS_API TImageAttributes {
 public:
  void SetColorMatrix(const TColorMatrix& matrix) { fColorMatrix = matrix; }
  void ClearColorMatrix() { fColorMatrix.reset(); }
  const std::optional<TColorMatrix>& ColorMatrix() const { return fColorMatrix; }

  // The alpha factor when the matrix is the identity apart from M[3][3]: such a matrix only fades
  // the image, which needs no pass over its pixels.
  std::optional<float> AlphaFactor() const;

 private:
  std::optional<TColorMatrix> fColorMatrix;
};

}  // namespace vexo::gdip
