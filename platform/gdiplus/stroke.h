// Stroking a path with a pen on a Cairo context.
#pragma once

#include <cairo.h>

#include "vexo/gdiplus/graphics_path.h"
#include "vexo/gdiplus/pen.h"

namespace vexo::gdip {

// Strokes `path` (in user space) with the context's operator and anti-aliasing; leaves no path.
void StrokePath(cairo_t* cr, const TPen& pen, const TGraphicsPath& path);

}  // namespace vexo::gdip
