// Colour values of the control layer: 0x00BBGGRR, negative values naming system colours.
#pragma once

#include <cstdint>

namespace vexo::vcl {

using TColor = int32_t;

// No colour: what a conversion answers when it has nothing to say.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005);

// The frame of a form; a control takes the first two: whether it draws its own single-line frame.
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable };
using TBorderStyle = TFormBorderStyle;
// The bevel drawn around a control's edges.
enum TBevelKind : uint8_t { bkNone, bkTile, bkSoft, bkFlat };

}  // namespace vexo::vcl
