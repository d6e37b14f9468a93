/*
 * Draws a document over what a bitmap already shows and converts font sizes to pixels. The
 * document is painted on a temporary bitmap, which is then alpha-blended onto the target, so its
 * transparent parts leave the background visible.
 */
#include "vexo/controls/standard/caption_paint.h"

#include <algorithm>
#include <cmath>

#include "vexo/gfx/pixels.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

float HtFontPixels(const vcl::TFont& Font) {
  return static_cast<float>(std::fabs(Font.Size() * 96.0 / 72.0));
}

void HtDrawOver(THtDocument& Doc, gfx::TBitmap32& Target, const rtl::TRect& ViewPort,
                const rtl::TRect& Clip) {
  // Bounding by the target's edges keeps the blend inside the bitmap; an empty overlap draws
  // nothing.
  const rtl::TRect shown{std::max({ViewPort.Left, Clip.Left, 0}), std::max({ViewPort.Top, Clip.Top, 0}),
                         std::min({ViewPort.Right, Clip.Right, Target.Width()}),
                         std::min({ViewPort.Bottom, Clip.Bottom, Target.Height()})};
  if (shown.Left >= shown.Right || shown.Top >= shown.Bottom) return;
  const int32_t width = ViewPort.Right - ViewPort.Left, height = ViewPort.Bottom - ViewPort.Top;
  gfx::TBitmap32 drawn(width, height);
  // The same area counted from the viewport's corner: with ViewPort.Left 10 and shown.Left 15,
  // local.Left is 5.
  const rtl::TRect local{shown.Left - ViewPort.Left, shown.Top - ViewPort.Top, shown.Right - ViewPort.Left,
                         shown.Bottom - ViewPort.Top};
  Doc.Draw(&drawn, {0, 0, width, height}, local, 0, 0);
  // The paint's target goes with its bitmap.
  Doc.DestCanvas = nullptr;
  Doc.Surface->SetCanvas(nullptr);
  gfx::AlphaBlend(Target, shown, drawn, local, 0xFF, true);
}

}  // namespace vexo
