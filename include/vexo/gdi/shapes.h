// Drawing calls: rectangles, ellipses, lines, curves and arcs with the selected pen and brush.
//
// At the identity transform FillRect(l, t, r, b) paints columns l..r-1 and rows t..b-1. Rectangle,
// RoundRect and Ellipse span the box l..r', t..b' with r' = r, b' = b in the advanced mode and
// r - 1, b - 1 in the compatible mode: the brush fills inside the corners (l, t)-(r', b'); a pen of
// one device pixel outlines through the edge pixels' centres; a wider pen of n pixels draws bands
// centred on the lines x = l, x = r' + 1, y = t, y = b' + 1, half a pixel right and down when n is
// odd. Lines pass through their points' pixels, the end pixel of a line left out; a wide pen
// draws n pixels across them, an even width taking its extra pixel below or right. Every
// primitive is aliased and opaque; strokes end flat and join mitred. Between BeginPath and EndPath
// these calls record their outlines instead (path.h). Calls answer false (87) on bad arguments.
#pragma once

#include <cstdint>
#include <span>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/export.h"
#include "vexo/gdi/objects.h"
#include "vexo/rtl/types.h"

namespace vexo::gdi {

VEXO_GDI_API bool FillRect(TDC& dc, const rtl::TRect& rect, const TBrush& brush);
VEXO_GDI_API bool Rectangle(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Corners are quarters of an ellipse `width` x `height` large.
VEXO_GDI_API bool RoundRect(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                            int32_t height);
VEXO_GDI_API bool Ellipse(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Closed and filled by the poly-fill mode.
VEXO_GDI_API bool Polygon(TDC& dc, std::span<const rtl::TPoint> points);

// From the current position, which moves to (x, y).
VEXO_GDI_API bool LineTo(TDC& dc, int32_t x, int32_t y);
VEXO_GDI_API bool Polyline(TDC& dc, std::span<const rtl::TPoint> points);
// A start point and three points a curve; PolyBezierTo starts at the current position and moves it
// to the last point.
VEXO_GDI_API bool PolyBezier(TDC& dc, std::span<const rtl::TPoint> points);
VEXO_GDI_API bool PolyBezierTo(TDC& dc, std::span<const rtl::TPoint> points);
// The arc of the ellipse in the box from where the ray from its centre through (xStart, yStart)
// meets it to where the ray through (xEnd, yEnd) does, in the arc direction; equal rays give the
// whole ellipse. ArcTo first draws a line from the current position to the arc's start and moves
// the position to its end.
VEXO_GDI_API bool Arc(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                      int32_t yStart, int32_t xEnd, int32_t yEnd);
VEXO_GDI_API bool ArcTo(TDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                        int32_t yStart, int32_t xEnd, int32_t yEnd);
// A line from the current position to the start of the circle's arc, then the arc; angles in
// degrees, a positive sweep counter-clockwise on screen whatever the arc direction. The position
// moves to the arc's end.
VEXO_GDI_API bool AngleArc(TDC& dc, int32_t x, int32_t y, uint32_t radius, float startAngle,
                           float sweepAngle);

}  // namespace vexo::gdi
