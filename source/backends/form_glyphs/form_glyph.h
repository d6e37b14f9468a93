// The glyph of a form control (check box, push button or radio button) as the canvases draw it: themed while
// the control layer's style asks for it, else the classic frame control.
#pragma once

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"

namespace vexo::formglyph {

enum class TKind { CheckBox, PushButton, RadioButton };

struct TStates {
  bool Checked = false;
  bool Active = false;
  bool Hover = false;
  bool Disabled = false;
};

// Whether the style services draw the glyph; else DrawGlyph draws the classic one.
bool Themed();

// Into Glyph, whose pixels may already hold what lies below: the themed element of the strongest
// state into (0, 0, w - 1, h - 1) when Themed, else the classic frame control into Classic.
void DrawGlyph(gfx::TBitmap32& Glyph, TKind Kind, const TStates& States, bool Themed,
               const rtl::TRect& Classic);
// The styled element of the strongest state (Disabled, then Active, then Hover) into R.
void DrawThemed(gfx::TBitmap32& Glyph, TKind Kind, const TStates& States, const rtl::TRect& R);
// The classic frame control with every state set into R.
void DrawClassic(gfx::TBitmap32& Glyph, TKind Kind, const TStates& States, const rtl::TRect& R);

}  // namespace vexo::formglyph
