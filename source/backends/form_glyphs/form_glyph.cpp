#include "backends/form_glyphs/form_glyph.h"

#include <memory>

#include "vexo/vcl/style_services.h"
#include "vexo/win/frame_control.h"

namespace vexo::formglyph {

namespace {

win::TFrameControlStates FrameControlStates(const TStates& States) {
  win::TFrameControlStates states;
  if (States.Checked) states.Include(win::TFrameControlState::Checked);
  if (States.Active) states.Include(win::TFrameControlState::Pushed);
  if (States.Hover) states.Include(win::TFrameControlState::Hot);
  if (States.Disabled) states.Include(win::TFrameControlState::Inactive);
  return states;
}

}  // namespace

bool Themed() {
  return vcl::StyleServices()->Enabled();
}

void DrawGlyph(gfx::TBitmap32& Glyph, TKind Kind, const TStates& States, bool Themed,
               const rtl::TRect& Classic) {
  const bool checkBox = Kind == TKind::CheckBox;
  if (Themed) {
    vcl::StyleServices()->DrawElement(
        Glyph, vcl::ThemedButtonOf(checkBox, States.Checked, States.Active, States.Hover, States.Disabled),
        {0, 0, Glyph.Width() - 1, Glyph.Height() - 1});
    return;
  }
  win::DrawFrameControl(Glyph, Classic,
                        checkBox ? win::TFrameControlKind::CheckBox : win::TFrameControlKind::PushButton,
                        FrameControlStates(States));
}

}  // namespace vexo::formglyph
