/*
 * Fills the current path with one colour; cairo_fill then clears the path.
 */
#include "vexo/gdiplus/solid_brush.h"

#include "cairo_helpers.h"
#include "paint_target.h"

namespace vexo::gdip {

void TSolidBrush::Fill(TPaintTarget& target) const {
  SetSourceArgb(target.Cr, fColor);
  cairo_fill(target.Cr);
}

}  // namespace vexo::gdip
