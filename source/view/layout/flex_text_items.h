// Text a flex container holds directly: each run of it is an anonymous flex item that keeps its
// text on one line.
#pragma once

#include "vexo/view/layout/forward.h"
#include "view/layout/flex_items.h"

namespace vexo {

// The run's least width (its widest word) and its whole width.
void FlexTextWidths(const TFlexSource& Run, float& Least, float& Most);

// The run measured as an item aligned by Align: as wide as its text, no narrower than its widest
// word on a row, as tall as its line.
TFlexItem MeasureFlexText(const TFlexSource& Run, const TFlexAxes& Axes, TFlexAlign Align);

// The run's blocks side by side on its line, which starts at Left, Top of the container's content
// box; each block's rectangle grows Flow's content rectangle.
void PlaceFlexText(const TFlexSource& Run, TFlow& Flow, float Left, float Top);

}  // namespace vexo
