// Check boxes and push buttons of forms, drawn into a bitmap and put on the scene.
#include <memory>

#include "backends/gdiplus/rounding.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gfx/image_limits.h"
#include "vexo/view/surface/bitmap_helpers.h"
#include "vexo/win/frame_control.h"

namespace vexo {

namespace {

constexpr uint32_t kBlack = 0xFF000000;

win::TFrameControlStates FrameControlStates(bool Checked, bool Active, bool Hover, bool Disabled) {
  win::TFrameControlStates states;
  if (Checked) states.Include(win::TFrameControlState::Checked);
  if (Active) states.Include(win::TFrameControlState::Pushed);
  if (Hover) states.Include(win::TFrameControlState::Hot);
  if (Disabled) states.Include(win::TFrameControlState::Inactive);
  return states;
}

}  // namespace

void THtCanvasGP::DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) {
  DrawFormControl(R, true, Checked, Active, HOver, Disabled);
}

void THtCanvasGP::DrawButton(const rtl::TRectF& R, bool Checked, bool Active, bool Hover, bool Disabled) {
  DrawFormControl(R, false, Checked, Active, Hover, Disabled);
}

void THtCanvasGP::DrawFormControl(const rtl::TRectF& R, bool CheckBox, bool Checked, bool Active, bool Hover,
                                  bool Disabled) {
  if (!G) return;
  const rtl::TRect r = gpcanvas::RoundedRect(R);
  const int64_t width = int64_t{r.Right} - r.Left, height = int64_t{r.Bottom} - r.Top;
  if (width <= 0 || height <= 0 || !gfx::ImageSizeFits(width, height)) return;
  const std::unique_ptr<gfx::TBitmap32> glyph =
      CreateEmptyBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height), 0);
  win::DrawFrameControl(*glyph, {0, 0, glyph->Width(), glyph->Height()},
                        CheckBox ? win::TFrameControlKind::CheckBox : win::TFrameControlKind::PushButton,
                        FrameControlStates(Checked, Active, Hover, Disabled));
  // What the drawer left black and clear stays clear; the black it drew is already opaque.
  GSetAlphaColor(*glyph, 255, kBlack);
  const gdip::TBitmap image(*glyph);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  G->DrawImage(image, {R.Left, R.Top, R.Left + w, R.Top + h}, {0, 0, w, h}, nullptr);
}

}  // namespace vexo
