/*
 * Recognises a colour matrix that does nothing but scale alpha: identity with 0.5 at [3][3]
 * answers 0.5, and no matrix answers 1.
 */
#include "vexo/gdiplus/image_attributes.h"

namespace vexo::gdip {

TColorMatrix IdentityColorMatrix() {
  TColorMatrix m{};
  for (size_t i = 0; i < 5; ++i)
    m[i][i] = 1;
  return m;
}

std::optional<float> TImageAttributes::AlphaFactor() const {
  if (!fColorMatrix) return 1.0f;
  TColorMatrix m = *fColorMatrix;
  const float alpha = m[3][3];
  m[3][3] = 1;
  if (m != IdentityColorMatrix()) return std::nullopt;
  return alpha;
}

}  // namespace vexo::gdip
