// Drawing objects of one back-end made usable by a canvas of another, for display-list replay.
//
// Each function answers the recorded object itself when its class is already the target's, else
// a rebuilt one that Holder keeps for the duration of the call (and frees also when drawing raises).
#pragma once

#include <memory>

#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

const THtCanvasClass& HtCanvasClassOf(const THtCanvas& Canvas);

// Rebuilt by kind: colour, gradient geometry and stops; a radial brush loses its matrix.
const THtBrush& HtBrushFor(const THtBrush& Brush, const THtCanvasClass& Target,
                           std::unique_ptr<THtBrush>& Holder);
// Rebuilt with colour and width only.
const THtPen& HtPenFor(const THtPen& Pen, const THtCanvasClass& Target, std::unique_ptr<THtPen>& Holder);
// The six values in a matrix of the target's class.
const THtMatrix& HtMatrixFor(const THtMatrix& M, const THtCanvasClass& Target,
                             std::unique_ptr<THtMatrix>& Holder);
// Read from the path's SVG path data into a path of the target's class with the same ForClip;
// null when the path keeps no path data.
const THtPath* HtPathFor(const THtPath& Path, const THtCanvasClass& Target, std::unique_ptr<THtPath>& Holder);
// The SVG path data of a path: what its custom path writes, or what it writes itself.
String HtPathData(const THtPath& Path);
// A recorded image plays on any canvas; another image of a foreign class is decoded again from
// its data. Null when there is nothing to draw with.
rtl::TRefPtr<THtImage> HtImageFor(const rtl::TRefPtr<THtImage>& Image, const THtCanvasClass& Target);

}  // namespace vexo
