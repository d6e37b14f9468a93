// Rectangle and point helpers.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

inline int32_t RW(const rtl::TRect& r) {
  return r.Right - r.Left;
}
inline int32_t RH(const rtl::TRect& r) {
  return r.Bottom - r.Top;
}
inline float RW(const rtl::TRectF& r) {
  return r.Right - r.Left;
}
inline float RH(const rtl::TRectF& r) {
  return r.Bottom - r.Top;
}

// Moves the top-left corner to (x, y), keeping the size.
VEXO_CORE_API void RSetLocation(rtl::TRect& r, int32_t x, int32_t y);
VEXO_CORE_API void RSetLocation(rtl::TRectF& r, float x, float y);
VEXO_CORE_API void ROffset(rtl::TRect& r, int32_t dx, int32_t dy);
VEXO_CORE_API void ROffset(rtl::TRectF& r, float dx, float dy);
// Grows by dx on the left and right and by dy on the top and bottom.
VEXO_CORE_API void RInflate(rtl::TRect& r, int32_t dx, int32_t dy);
// Not normalised: an empty intersection has Right < Left or Bottom < Top.
VEXO_CORE_API rtl::TRect RIntersect(const rtl::TRect& a, const rtl::TRect& b);
// The smallest rectangle holding both, empty ones too.
VEXO_CORE_API rtl::TRectF RUnion(const rtl::TRectF& a, const rtl::TRectF& b);

// Half-open: Left <= x < Right and Top <= y < Bottom.
VEXO_CORE_API bool RContains(const rtl::TRect& r, const rtl::TPoint& p);
VEXO_CORE_API bool RContains(const rtl::TRectF& r, const rtl::TPoint& p);
VEXO_CORE_API bool RContains(const rtl::TRectF& r, const rtl::TPointF& p);
inline bool RSame(const rtl::TRect& a, const rtl::TRect& b) {
  return a == b;
}

// Float to integer coordinates round halves to even.
VEXO_CORE_API rtl::TRect R2R(const rtl::TRectF& r);
VEXO_CORE_API rtl::TRectF R2F(const rtl::TRect& r);
VEXO_CORE_API rtl::TPoint P2P(const rtl::TPointF& p);

}  // namespace vexo
