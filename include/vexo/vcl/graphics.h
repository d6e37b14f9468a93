// Colour values of the control layer: 0x00BBGGRR, negative values naming system colours.
#pragma once

#include <cstdint>

#include "vexo/vcl/export.h"

namespace vexo::vcl {

using TColor = int32_t;

// No colour: what a conversion answers when it has nothing to say.
inline constexpr TColor clNone = 0x1FFFFFFF;
// The colour a property takes from elsewhere, as its owner says.
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
inline constexpr TColor clMenu = static_cast<TColor>(0xFF000004);
inline constexpr TColor clMenuText = static_cast<TColor>(0xFF000007);
inline constexpr TColor clHighlight = static_cast<TColor>(0xFF00000D);
inline constexpr TColor clHighlightText = static_cast<TColor>(0xFF00000E);
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0xFF000014);
inline constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
inline constexpr TColor clMenuHighlight = static_cast<TColor>(0xFF00001D);

// 0x00BBGGRR: a system colour resolved to the system's value.
VEXO_VCL_API uint32_t ColorToRGB(TColor Color);
// The same as an opaque 0xAARRGGBB, for drawing on bitmaps.
VEXO_VCL_API uint32_t ColorToArgb(TColor Color);

// The frame of a form; a control takes the first two: whether it draws its own single-line frame.
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable };
using TBorderStyle = TFormBorderStyle;
// The bevel drawn around a control's edges.
enum TBevelKind : uint8_t { bkNone, bkTile, bkSoft, bkFlat };

}  // namespace vexo::vcl
