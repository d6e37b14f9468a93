/*
 * Draws check boxes, radio buttons and push buttons into a bitmap, either through the style
 * services or as classic frame controls. DrawGlyph picks the look and calls DrawThemed or
 * DrawClassic, which map the kind and states to their own drawing call.
 */
#include "backends/form_glyphs/form_glyph.h"

#include <memory>

#include "vexo/vcl/style_services.h"
#include "vexo/win/frame_control.h"

namespace vexo::formglyph {

namespace {

win::TFrameControlStates FrameControlStates(const TStates& States) {
  // The flags are independent, so a checked box under the mouse carries both Checked and Hot.
  win::TFrameControlStates states;
  if (States.Checked) states.Include(win::TFrameControlState::Checked);
  if (States.Active) states.Include(win::TFrameControlState::Pushed);
  if (States.Hover) states.Include(win::TFrameControlState::Hot);
  if (States.Disabled) states.Include(win::TFrameControlState::Inactive);
  return states;
}

}  // namespace

bool Themed() {
  // Asked anew on each call, so a change of style is seen at once.
  return vcl::StyleServices()->Enabled();
}

void DrawGlyph(gfx::TBitmap32& Glyph, TKind Kind, const TStates& States, bool Themed,
               const rtl::TRect& Classic) {
  // The parameter hides the function of the same name, so the caller's choice decides. Classic is
  // not used for the themed look.
  if (Themed) {
    DrawThemed(Glyph, Kind, States, {0, 0, Glyph.Width() - 1, Glyph.Height() - 1});
  } else {
    DrawClassic(Glyph, Kind, States, Classic);
  }
}

void DrawThemed(gfx::TBitmap32& Glyph, TKind Kind, const TStates& States, const rtl::TRect& R) {
  // Any kind but the first two is drawn as a push button.
  const vcl::TThemedButtonKind kind = Kind == TKind::CheckBox      ? vcl::TThemedButtonKind::CheckBox
                                      : Kind == TKind::RadioButton ? vcl::TThemedButtonKind::RadioButton
                                                                   : vcl::TThemedButtonKind::PushButton;
  vcl::StyleServices()->DrawElement(
      Glyph, vcl::ThemedButtonOf(kind, States.Checked, States.Active, States.Hover, States.Disabled), R);
}

void DrawClassic(gfx::TBitmap32& Glyph, TKind Kind, const TStates& States, const rtl::TRect& R) {
  // Falls back to a push button just as DrawThemed does; keep the two in step.
  const win::TFrameControlKind kind = Kind == TKind::CheckBox      ? win::TFrameControlKind::CheckBox
                                      : Kind == TKind::RadioButton ? win::TFrameControlKind::RadioButton
                                                                   : win::TFrameControlKind::PushButton;
  win::DrawFrameControl(Glyph, R, kind, FrameControlStates(States));
}

}  // namespace vexo::formglyph
