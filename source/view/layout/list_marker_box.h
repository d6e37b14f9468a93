// The box a list item's marker takes: a disc, circle or square sized by the item font's ascent, or
// the item's number with its "." suffix; inside markers stand first on the item's first line.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

class TElement;
class THtFont;

bool IsSymbolMarker(TListStyleType Type);

// The width and height of a symbol marker.
int32_t SymbolMarkerSize(const THtFont& Font);

// How far above the baseline a symbol marker's top stands.
int32_t SymbolMarkerRaise(const THtFont& Font);

// The item's number in its list formatted for its list style, with the "." suffix.
String ListMarkerNumber(const TElement& Item);

// The room an inside marker takes at the start of Item's first line; 0 for an outside marker, for
// no marker and for an element that is no list item.
float InsideMarkerAdvance(const TElement& Item);

}  // namespace vexo
