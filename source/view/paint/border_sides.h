// The border drawn side by side, shared by DrawBorder's box and line paths.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/values/border.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// The vertical sides a line of an inline element shows; a side left out counts as width 0.
struct TShownSides {
  bool Left = true;
  bool Right = true;
};

// Pen takes Side's colour with Opacity applied, its width and its line style (dotted and dashed
// kept, every other style solid). False, Pen untouched, when the side has no colour to draw.
bool PrepareSidePen(THtPen& Pen, const THtBorderStyle& Side, float Opacity);

// Every shown side of R (surface coordinates) with a width, clockwise from the top, each in its own
// colour: square corners as mitred trapezoids or mid-lines, rounded ones clipped to the side's wedge.
void DrawBorderSides(TElement& E, THtCanvas& G, THtPen& Pen, const rtl::TRectF& R, TShownSides Shown);

// The four sides of R drawn alike in Line's style, colour and width, as DrawBorderSides draws a
// border's sides.
void DrawRingSides(TElement& E, THtCanvas& G, THtPen& Pen, const rtl::TRectF& R, const THtBorderStyle& Line);

}  // namespace vexo
