// The classic look of check boxes, push buttons and radio buttons, drawn into a bitmap.
#pragma once

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/win/export.h"

namespace vexo::win {

enum class TFrameControlKind { CheckBox, PushButton, RadioButton };

enum class TFrameControlState { Checked, Pushed, Hot, Inactive };
using TFrameControlStates = rtl::TSet<TFrameControlState>;

// Draws opaque, aliased pixels in the system colours inside `rect` (cut to the bitmap) and nowhere
// else. A check box is a square of the rectangle's smaller side, centred, with a sunken edge, a
// window-coloured face (button face when pushed or inactive) and a tick when checked. A push
// button fills the rectangle with a raised edge (sunken when pushed) around a button face. A radio
// button is a circle of the rectangle's smaller side, centred, with a two-pixel sunken edge, the
// check box's face and, when checked, a dot a third of the side across. On both, hot draws the outer ring of
// the edge in the hot-tracking colour and inactive greys its inner ring (shadow, face), so every state looks
// its own.
VEXO_WIN_API void DrawFrameControl(gfx::TBitmap32& bitmap, const rtl::TRect& rect, TFrameControlKind kind,
                                   TFrameControlStates states);

// The checked look of a button that stays down: `rect` (cut to the bitmap) in a dither of the
// button face and the highlight, alternating by pixel from a highlight at even x + y.
VEXO_WIN_API void DrawCheckedPattern(gfx::TBitmap32& bitmap, const rtl::TRect& rect);

}  // namespace vexo::win
