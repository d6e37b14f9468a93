// The steps every drawing call shares: recording into an open path, or stroking and filling with
// the selected objects by the geometry rules of shapes.h.
#pragma once

#include "device_context.h"
#include "shape.h"

namespace vexo::gdi {

// Sets the last error 87 and answers false.
bool InvalidParameter();

// The pen's width in device pixels, at least 1.
double DeviceWidth(const TDeviceContext& dc, const TPen& pen);

// Appends the logical shape to the open path in device units, points rounded. A shape that
// continues from the current position starts with a move there, which joins the path's open
// figure when that figure ends at the same point.
void Record(TDeviceContext& dc, const TShape& logical, bool continues);

// Strokes the logical shape as lines through its points' pixels (shapes.h).
void DrawLines(TDeviceContext& dc, const TShape& logical);
// The same for a shape in device units.
void StrokeDeviceLines(TDeviceContext& dc, const TShape& device);
// Fills the logical shape by the rule and strokes it as lines.
void DrawFilledLines(TDeviceContext& dc, const TShape& logical, TPolyFillMode rule);

// A shape drawn in a box: Rectangle, RoundRect or Ellipse.
using TBoxFigure = TShape (*)(const TRectD& box, bool clockwise, double radiusX, double radiusY);
TShape RectangleFigure(const TRectD& box, bool clockwise, double radiusX, double radiusY);
TShape RoundRectFigure(const TRectD& box, bool clockwise, double radiusX, double radiusY);
TShape EllipseFigure(const TRectD& box, bool clockwise, double radiusX, double radiusY);

// Records or draws a box figure for the logical box l, t, r, b (r and b as passed).
bool DrawBox(TDeviceContext& dc, TBoxFigure figure, int32_t left, int32_t top, int32_t right, int32_t bottom,
             double radiusX, double radiusY);

}  // namespace vexo::gdi
