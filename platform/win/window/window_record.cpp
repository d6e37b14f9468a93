/*
 * Divides a window into border, client area, scroll bars and size box. The bars and the box are
 * measured from ClientArea, so a change there moves them too.
 */
#include "window_record.h"

#include <algorithm>

#include "vexo/win/scroll_bars.h"
#include "vexo/win/system.h"

namespace vexo::win::detail {

rtl::TRect TWindow::ClientArea() const {
  const int32_t b = Border();
  // The max keeps a tiny window's client area from turning inside out. With a border, a width of
  // 100 and a vertical bar 17 wide, it spans 1 to 99, then 1 to 82.
  rtl::TRect r{b, b, std::max(b, WidthOnScreen() - b), std::max(b, HeightOnScreen() - b)};
  if (Bars[SB_VERT].Visible()) r.Right = std::max(r.Left, r.Right - GetSystemMetrics(SM_CXVSCROLL));
  if (Bars[SB_HORZ].Visible()) r.Bottom = std::max(r.Top, r.Bottom - GetSystemMetrics(SM_CYHSCROLL));
  return r;
}

rtl::TRect TWindow::BarRect(int32_t bar) const {
  if (!Bars[bar].Visible()) return {};
  const rtl::TRect client = ClientArea();
  if (bar == SB_VERT) return {client.Right, client.Top, WidthOnScreen() - Border(), client.Bottom};
  return {client.Left, client.Bottom, client.Right, HeightOnScreen() - Border()};
}

rtl::TRect TWindow::SizeBox() const {
  if (!Bars[SB_VERT].Visible() || !Bars[SB_HORZ].Visible()) return {};
  const rtl::TRect client = ClientArea();
  return {client.Right, client.Bottom, WidthOnScreen() - Border(), HeightOnScreen() - Border()};
}

}  // namespace vexo::win::detail
