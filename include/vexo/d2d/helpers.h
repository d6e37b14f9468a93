// Record builders and the 3x2 matrix arithmetic the drawing code uses.
#pragma once

#include <cstdint>

#include "vexo/d2d/export.h"
#include "vexo/d2d/records.h"

namespace vexo::d2d {

constexpr float FloatMax = 3.4028235e38f;

constexpr TD2D_POINT_2F D2D1PointF(float x = 0, float y = 0) {
  return {x, y};
}
constexpr TD2D_POINT_2U Point2U(uint32_t x = 0, uint32_t y = 0) {
  return {x, y};
}
constexpr TD2D_SIZE_F D2D1SizeF(float width = 0, float height = 0) {
  return {width, height};
}
constexpr D2D_SIZE_U D2D1SizeU(uint32_t width = 0, uint32_t height = 0) {
  return {width, height};
}
constexpr D2D_SIZE_U SizeU(uint32_t width = 0, uint32_t height = 0) {
  return {width, height};
}
constexpr TD2D_RECT_F D2D1RectF(float left = 0, float top = 0, float right = 0, float bottom = 0) {
  return {left, top, right, bottom};
}
// The rectangle of a left, top, right and bottom in integer units.
constexpr TD2D_RECT_F D2D1Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {float(left), float(top), float(right), float(bottom)};
}
constexpr TD2D_RECT_F InfiniteRect() {
  return {-FloatMax, -FloatMax, FloatMax, FloatMax};
}
constexpr D2D1_PIXEL_FORMAT D2D1PixelFormat(DXGI_FORMAT format = DXGI_FORMAT::UNKNOWN,
                                            D2D1_ALPHA_MODE alphaMode = D2D1_ALPHA_MODE::UNKNOWN) {
  return {format, alphaMode};
}
constexpr D2D1_PIXEL_FORMAT PixelFormat(DXGI_FORMAT format = DXGI_FORMAT::UNKNOWN,
                                        D2D1_ALPHA_MODE alphaMode = D2D1_ALPHA_MODE::UNKNOWN) {
  return {format, alphaMode};
}
constexpr D2D1_RENDER_TARGET_PROPERTIES D2D1RenderTargetProperties(
    D2D1_RENDER_TARGET_TYPE type = D2D1_RENDER_TARGET_TYPE::DEFAULT, D2D1_PIXEL_FORMAT pixelFormat = {},
    float dpiX = 0, float dpiY = 0, D2D1_RENDER_TARGET_USAGE usage = D2D1_RENDER_TARGET_USAGE::NONE,
    D2D1_FEATURE_LEVEL minLevel = D2D1_FEATURE_LEVEL::DEFAULT) {
  return {type, pixelFormat, dpiX, dpiY, usage, minLevel};
}
constexpr D2D1_BEZIER_SEGMENT D2D1BezierSegment(TD2D_POINT_2F point1, TD2D_POINT_2F point2,
                                                TD2D_POINT_2F point3) {
  return {point1, point2, point3};
}
constexpr D2D1_ROUNDED_RECT D2D1RoundedRect(TD2D_RECT_F rect, float radiusX, float radiusY) {
  return {rect, radiusX, radiusY};
}

constexpr TD2D_MATRIX_3X2_F IdentityMatrix() {
  return {};
}
constexpr TD2D_MATRIX_3X2_F Matrix3x2F_Translation(float x, float y) {
  return {1, 0, 0, 1, x, y};
}
// Scales by (x, y) keeping `center` in place.
constexpr TD2D_MATRIX_3X2_F Matrix3x2F_Scale(float x, float y, TD2D_POINT_2F center = {}) {
  return {x, 0, 0, y, center.x - x * center.x, center.y - y * center.y};
}
// Turns by `angle` degrees (clockwise on a y-down surface) about `center`.
VEXO_D2D_API TD2D_MATRIX_3X2_F Matrix3x2F_Rotation(float angle, TD2D_POINT_2F center = {});
// `first` applied first, then `second`.
VEXO_D2D_API TD2D_MATRIX_3X2_F Matrix3X2F_Multiply(const TD2D_MATRIX_3X2_F& first,
                                                   const TD2D_MATRIX_3X2_F& second);
// Inverts `matrix` in place; false (and the matrix unchanged) when it is singular.
VEXO_D2D_API bool Matrix3X2F_Invert(TD2D_MATRIX_3X2_F& matrix);
VEXO_D2D_API TD2D_POINT_2F Matrix3X2F_TransformPoint(const TD2D_MATRIX_3X2_F& matrix, TD2D_POINT_2F point);
// The bounding box of the four transformed corners.
VEXO_D2D_API TD2D_RECT_F Matrix3X2F_TransformRect(const TD2D_MATRIX_3X2_F& matrix, const TD2D_RECT_F& rect);

}  // namespace vexo::d2d
