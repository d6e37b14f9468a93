// What the GDI back-end's files share: failed context calls raise, coordinates round to even,
// radial points of arcs, pens for GDI+ steps.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "vexo/gdi/errors.h"
#include "vexo/gdiplus/pen.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/pen.h"

namespace vexo::gdicanvas {

inline void Check(bool Done) {
  if (!Done) gdi::RaiseLastOSError();
}

// Halves to even, saturating: a huge box cannot overflow.
inline int32_t Round(double Value) {
  return rtl::SaturatedRound(Value);
}

// Each side rounded to even.
inline rtl::TRect RoundedRect(const rtl::TRectF& R) {
  return {Round(R.Left), Round(R.Top), Round(R.Right), Round(R.Bottom)};
}

// The point at Radius from the centre in the direction of Angle (degrees, clockwise from +x on
// screen), each offset rounded.
inline rtl::TPoint PointAt(int32_t cx, int32_t cy, int32_t Radius, double Angle) {
  const double radians = Angle * std::numbers::pi / 180;
  return {cx + Round(Radius * std::cos(radians)), cy + Round(Radius * std::sin(radians))};
}

// The pen's colour and width; GDI+ strokes keep the pen's alpha.
inline gdip::TPen GPPen(const THtPen& Pen) {
  return gdip::TPen(Pen.Color(), Pen.Width());
}

// Whether a pen or brush colour leaves anything on the target.
inline bool Visible(uint32_t Color) {
  return (Color >> 24) != 0;
}

}  // namespace vexo::gdicanvas
