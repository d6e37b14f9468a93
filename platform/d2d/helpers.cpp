/*
 * Does the arithmetic on 3x2 matrices that the geometry and drawing code shares. Points are row
 * vectors, so in a product the left matrix applies first, and dx and dy are added last.
 */
#include "vexo/d2d/helpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexo::d2d {

// The translation keeps `center` in place. For 90 degrees around (10, 0) it is (10, -10), so (11,
// 0) goes to (10, 1): clockwise on a screen whose y points down.
TD2D_MATRIX_3X2_F Matrix3x2F_Rotation(float angle, TD2D_POINT_2F center) {
  const double radians = angle * std::numbers::pi / 180;
  const float c = float(std::cos(radians));
  const float s = float(std::sin(radians));
  return {c, s, -s, c, center.x - c * center.x + s * center.y, center.y - s * center.x - c * center.y};
}

TD2D_MATRIX_3X2_F Matrix3X2F_Multiply(const TD2D_MATRIX_3X2_F& a, const TD2D_MATRIX_3X2_F& b) {
  return {a.m11 * b.m11 + a.m12 * b.m21,      a.m11 * b.m12 + a.m12 * b.m22,
          a.m21 * b.m11 + a.m22 * b.m21,      a.m21 * b.m12 + a.m22 * b.m22,
          a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy};
}

// On false, `m` is left unchanged, so callers must check the result before using it as an inverse.
bool Matrix3X2F_Invert(TD2D_MATRIX_3X2_F& m) {
  const double det = double(m.m11) * m.m22 - double(m.m12) * m.m21;
  if (det == 0 || !std::isfinite(det)) return false;
  const double i11 = m.m22 / det, i12 = -m.m12 / det, i21 = -m.m21 / det, i22 = m.m11 / det;
  m = {float(i11),
       float(i12),
       float(i21),
       float(i22),
       float(-(m.dx * i11 + m.dy * i21)),
       float(-(m.dx * i12 + m.dy * i22))};
  return true;
}

TD2D_POINT_2F Matrix3X2F_TransformPoint(const TD2D_MATRIX_3X2_F& m, TD2D_POINT_2F p) {
  return {p.x * m.m11 + p.y * m.m21 + m.dx, p.x * m.m12 + p.y * m.m22 + m.dy};
}

// A rotation can make any corner the extreme one, so all four are measured. The result is ordered
// even if the edges of `r` are swapped.
TD2D_RECT_F Matrix3X2F_TransformRect(const TD2D_MATRIX_3X2_F& m, const TD2D_RECT_F& r) {
  const TD2D_POINT_2F corners[] = {
      Matrix3X2F_TransformPoint(m, {r.left, r.top}), Matrix3X2F_TransformPoint(m, {r.right, r.top}),
      Matrix3X2F_TransformPoint(m, {r.left, r.bottom}), Matrix3X2F_TransformPoint(m, {r.right, r.bottom})};
  TD2D_RECT_F box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const TD2D_POINT_2F& p : corners) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

}  // namespace vexo::d2d
