// Where a point falls on an element's box, and the eight sizing handles the designer shows around a
// selected element with the cursors they take.
#pragma once

#include <cstdint>

#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/view/export.h"

namespace vexo {

// The answer of HitTestEx: outside the margin box, in the margin, border or padding before or after
// the content, or inside the content.
enum THitTestArea : uint8_t { htOutside, htBefore, htInside, htAfter };

// The designer's handles by horizontal place (left, middle, right) and vertical place (top, middle,
// bottom); spNone is no handle.
enum TSizingPointType : uint8_t { spNone, spLT, spMT, spRT, spLM, spRM, spLB, spMB, spRB };

// The handle at (X, Y) of R: each zone reaches 5 pixels outside R's edge and 10 inside it, the
// centre column and middle row 5 pixels either side; corners win over edge middles.
VEXO_VIEW_API TSizingPointType SizingPointAt(const rtl::TRectF& R, float X, float Y);
// The cursor a handle shows; crDefault for spNone.
VEXO_VIEW_API rtl::TCursor SizingPointCursor(TSizingPointType Point);
// The cursor the CSS cursor property asks for; crDefault where it names none of its own.
VEXO_VIEW_API rtl::TCursor ElementCursorToCursor(TElementCursor Cursor);

// The edges a handle moves.
VEXO_VIEW_API bool HandleMovesLeft(TSizingPointType Point);
VEXO_VIEW_API bool HandleMovesRight(TSizingPointType Point);
VEXO_VIEW_API bool HandleMovesTop(TSizingPointType Point);
VEXO_VIEW_API bool HandleMovesBottom(TSizingPointType Point);
// Handles that change the width (a left or right part) and the height (a top or bottom part).
VEXO_VIEW_API bool HandleSizesWidth(TSizingPointType Point);
VEXO_VIEW_API bool HandleSizesHeight(TSizingPointType Point);

}  // namespace vexo

VEXO_ENUM_INFO(vexo::THitTestArea, u"htOutside", u"htBefore", u"htInside", u"htAfter")
VEXO_ENUM_INFO(vexo::TSizingPointType, u"spNone", u"spLT", u"spMT", u"spRT", u"spLM", u"spRM", u"spLB",
               u"spMB", u"spRB")
