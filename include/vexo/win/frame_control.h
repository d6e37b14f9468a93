// The classic look of check boxes and push buttons, drawn into a bitmap.
#pragma once

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/win/export.h"

namespace vexo::win {

enum class TFrameControlKind { CheckBox, PushButton };

enum class TFrameControlState { Checked, Pushed, Hot, Inactive };
using TFrameControlStates = rtl::TSet<TFrameControlState>;

// Draws opaque, aliased pixels in the system colours inside `rect` (cut to the bitmap) and nowhere
// else. A check box is a square of the rectangle's smaller side, centred, with a sunken edge, a
// window-coloured face (button face when pushed or inactive) and a tick when checked. A push
// button fills the rectangle with a raised edge (sunken when pushed) around a button face. Hot
// changes nothing.
VEXO_WIN_API void DrawFrameControl(gfx::TBitmap32& bitmap, const rtl::TRect& rect, TFrameControlKind kind,
                                   TFrameControlStates states);

}  // namespace vexo::win
