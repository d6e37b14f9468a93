/*
 * Draws a window's non-client area into its frame bitmap and presents it: the border first, then
 * the two bars, then the size box, so later parts lie over the border where they meet. Bar
 * geometry comes from LayOutBar, which the mouse handling uses too, so the drawn arrows and thumb
 * match the places a press is tested against.
 */
#include "frame_paint.h"

#include "rect_math.h"
#include "scroll_bar_layout.h"
#include "vexo/gfx/pixels.h"
#include "vexo/win/frame_control.h"
#include "vexo/win/scroll_bars.h"
#include "vexo/win/system.h"
#include "window_ops.h"

namespace vexo::win::detail {
namespace {

// A solid triangle pointing away from the bar's middle, centred in the arrow button.
void DrawArrowGlyph(gfx::TBitmap32& bitmap, const rtl::TRect& button, bool vertical, bool towardsStart) {
  const int32_t side = std::min(Width(button), Height(button));
  // A 17 x 17 button gives half 4: rows of 1, 3, 5 and 7 pixels, the tip at cy - 2 when pointing
  // towards the start. The minimum of 1 keeps a dot in a tiny button.
  const int32_t half = std::max(side / 4, 1);
  const int32_t cx = button.Left + Width(button) / 2;
  const int32_t cy = button.Top + Height(button) / 2;
  const uint32_t color = GetSysColorArgb(COLOR_BTNTEXT);
  // Row i of the triangle, from its tip, is 2i + 1 pixels long.
  for (int32_t i = 0; i < half; ++i) {
    const int32_t along = (towardsStart ? -half / 2 + i : half / 2 - i);
    if (vertical) {
      gfx::Fill(bitmap, {cx - i, cy + along, cx + i + 1, cy + along + 1}, color);
    } else {
      gfx::Fill(bitmap, {cx + along, cy - i, cx + along + 1, cy + i + 1}, color);
    }
  }
}

void PaintBar(gfx::TBitmap32& bitmap, const TWindow& window, int32_t bar) {
  const rtl::TRect rect = window.BarRect(bar);
  if (IsEmpty(rect)) return;
  const bool vertical = bar == SB_VERT;
  const TBarLayout layout = LayOutBar(rect, vertical, window.Bars[bar]);
  gfx::Fill(bitmap, layout.Track, GetSysColorArgb(COLOR_SCROLLBAR));
  DrawFrameControl(bitmap, layout.FirstArrow, TFrameControlKind::PushButton, {});
  DrawFrameControl(bitmap, layout.SecondArrow, TFrameControlKind::PushButton, {});
  DrawArrowGlyph(bitmap, layout.FirstArrow, vertical, true);
  DrawArrowGlyph(bitmap, layout.SecondArrow, vertical, false);
  if (!IsEmpty(layout.Thumb)) DrawFrameControl(bitmap, layout.Thumb, TFrameControlKind::PushButton, {});
}

}  // namespace

void PaintFrame(TWindow& window) {
  // Cleared even without a frame bitmap, so the request does not stay pending.
  window.FrameDirty = false;
  if (!window.Frame) return;
  gfx::TBitmap32& frame = *window.Frame;
  const int32_t w = frame.Width();
  const int32_t h = frame.Height();
  if (window.Border() > 0) {
    const uint32_t color = GetSysColorArgb(COLOR_WINDOWFRAME);
    gfx::Fill(frame, {0, 0, w, 1}, color);
    gfx::Fill(frame, {0, h - 1, w, h}, color);
    gfx::Fill(frame, {0, 0, 1, h}, color);
    gfx::Fill(frame, {w - 1, 0, w, h}, color);
  }
  PaintBar(frame, window, SB_VERT);
  PaintBar(frame, window, SB_HORZ);
  gfx::Fill(frame, window.SizeBox(), GetSysColorArgb(COLOR_BTNFACE));
  // Everything but the client area.
  const rtl::TRect client = window.ClientArea();
  // The top and bottom strips take the full width and the side strips only the client rows, so the
  // strips do not overlap.
  PresentArea(window, {0, 0, w, client.Top});
  PresentArea(window, {0, client.Bottom, w, h});
  PresentArea(window, {0, client.Top, client.Left, client.Bottom});
  PresentArea(window, {client.Right, client.Top, w, client.Bottom});
}

}  // namespace vexo::win::detail
