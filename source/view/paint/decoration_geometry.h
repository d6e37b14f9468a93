// What the box decorations share: rectangle arithmetic, the element's rectangles in surface
// coordinates, the canvas and the paths they draw with.
#pragma once

#include <array>
#include <memory>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/element/element.h"

namespace vexo {

// Border widths in float pixels: top, right, bottom, left.
using TBorderWidths = std::array<float, 4>;
TBorderWidths BorderWidths(const TBaseElementStyle& Style);
// R with each side moved inwards by Part of its border's width.
rtl::TRectF InsetByBorders(const rtl::TRectF& R, const TBorderWidths& W, float Part);

// R, in the coordinates of E's OuterRect, moved to surface coordinates.
rtl::TRectF ToSurface(const TElement& E, const rtl::TRectF& R);
// An inline element laid out in lines: its decorations follow the lines, not one box.
bool PaintsByLines(const TElement& E);
// Whether line Line of an inline element in lines holds a box of it: a line of a block inside it
// holds none, and its rectangle is empty.
bool HasBoxOnLine(TElement& E, int32_t Line);
// The first line's rectangle for an inline element in lines, else the border box; in surface
// coordinates.
rtl::TRectF FirstLineSurfaceRect(TElement& E);
// The body whose background is the canvas's: the root has none of its own to paint there.
bool BackgroundFillsCanvas(const TElement& E);
// The top of the page's content area (top page margin plus the document's top padding), which
// elements in flow do not paint above on paged output.
float PagedContentTop(const THtDocument& Doc);

// The canvas E's document paints on; null when nothing is bound or E has no style to paint.
THtCanvas* DecorationCanvas(const TElement& E);
// A new empty path of E's document's canvas class, filled with the winding rule.
std::unique_ptr<THtPath> NewDecorationPath(const TElement& E, bool ForClip);

// Smoothing as asked for the scope; on again when it ends, however it ends.
class TSmoothingScope {
 public:
  TSmoothingScope(THtCanvas& Canvas, bool Smooth) : fRestore(Set(Canvas, Smooth)) {}

 private:
  struct TRestore {
    THtCanvas* Canvas;
    void operator()() const { Canvas->SetSmoothingMode(true); }
  };
  static TRestore Set(THtCanvas& Canvas, bool Smooth) {
    Canvas.SetSmoothingMode(Smooth);
    return {&Canvas};
  }
  rtl::TScopeExit<TRestore> fRestore;
};

}  // namespace vexo
