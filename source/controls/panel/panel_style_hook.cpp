/*
 * Paints the panel's vertical scroll bar into a bitmap of its own, lets the host's
 * OnVScrollBarPaint draw over it, and copies the result to the window buffer in one step.
 */
#include "vexo/controls/panel/panel_style_hook.h"

#include "controls/panel/panel_registration.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/graphic.h"

namespace vexo {

void THtScrollingStyleHook::DrawVertScroll(const win::TWindowBuffer& DC) {
  const rtl::TRect bar = VertScrollRect();
  const int32_t width = bar.Right - bar.Left;
  const int32_t height = bar.Bottom - bar.Top;
  vcl::TBitmap bitmap(width, height);
  // The bitmap starts at the bar's corner, so the host's handler draws in coordinates of the bar,
  // not of the window.
  PaintVertScroll(bitmap.Bitmap32(), {0, 0});
  if (auto* panel = dynamic_cast<THtPanel*>(Control()); panel && panel->OnVScrollBarPaint) {
    vcl::TCanvas marks;
    marks.BindBitmap(bitmap.Bitmap32());
    panel->OnVScrollBarPaint(this, marks);
  }
  vcl::TCanvas window;
  window.BindBitmap(*DC.Bitmap);
  window.Draw(bar.Left + DC.Origin.X, bar.Top + DC.Origin.Y, bitmap);
}

}  // namespace vexo

namespace vexo::detail {

void RegisterPanelStyleHook() {
  vcl::RegisterStyleHook(&THtPanel::StaticClass(), [](vcl::TWinControl* Control) {
    return std::make_unique<THtScrollingStyleHook>(Control);
  });
}

}  // namespace vexo::detail
