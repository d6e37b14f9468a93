// The combo's sizes at its DPI and the edit part's height, in whole device pixels.
#pragma once

#include <cstdint>

namespace vexo::detail {

// Round(Value × DPI / 96) and Ceil(Value × DPI / 96); rtl::ERangeError outside 32 bits.
int32_t RoundAtDPI(double Value, int32_t DPI);
int32_t CeilAtDPI(double Value, int32_t DPI);
// The edit part for a font height: |Height| + 4 for a height in pixels (negative), Height + 2
// for a cell height.
int32_t EditPartHeight(int32_t FontHeight);

}  // namespace vexo::detail
