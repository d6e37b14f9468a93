// Collapsing borders: where cells, rows, row groups, columns and the table meet on one grid line,
// one border shows.
#pragma once

#include <cstdint>

#include "vexo/style/values/border.h"

namespace vexo {

// The order of line styles between borders of one width: double strongest, inset weakest.
inline int32_t LineStyleStrength(TLineStyle Style) {
  switch (Style) {
    case lsDouble:
      return 8;
    case lsSolid:
      return 7;
    case lsDashed:
      return 6;
    case lsDotted:
      return 5;
    case lsRidge:
      return 4;
    case lsOutset:
      return 3;
    case lsGroove:
      return 2;
    case lsInset:
      return 1;
    default:
      return 0;
  }
}

// Whether Challenger takes a grid line from Holder: "hidden" beats everything and "none" nothing;
// else the wider border, then the stronger line style. Equal borders stay with Holder, so callers
// offer the candidates in the order that wins ties.
inline bool CollapsedBorderBeats(const THtBorderStyle& Challenger, const THtBorderStyle& Holder) {
  if (Holder.LineStyle == lsHidden) return false;
  if (Challenger.LineStyle == lsHidden) return true;
  if (Challenger.LineStyle == lsNone) return false;
  if (Holder.LineStyle == lsNone) return true;
  const float challenger = Challenger.FW(), holder = Holder.FW();
  if (challenger != holder) return challenger > holder;
  return LineStyleStrength(Challenger.LineStyle) > LineStyleStrength(Holder.LineStyle);
}

}  // namespace vexo
