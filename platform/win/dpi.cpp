/*
 * Keeps the process-wide DPI and announces changes. The new value is stored first, then the
 * calling thread's top-level windows each get WM_DPICHANGED with a suggested rectangle.
 */
#include <atomic>

#include "vexo/win/messages.h"
#include "vexo/win/system.h"
#include "window/window_ops.h"
#include "window/window_table.h"

namespace vexo::win {
namespace {

std::atomic<int32_t> gSystemDpi{96};

// The top left corner stays and the size scales: from 96 to 144, a span of 100..300 becomes
// 100..400.
rtl::TRect ScaledRect(const rtl::TRect& r, int32_t from, int32_t to) {
  return {r.Left, r.Top, r.Left + MulDiv(r.Right - r.Left, to, from),
          r.Top + MulDiv(r.Bottom - r.Top, to, from)};
}

}  // namespace

int32_t GetSystemDpi() {
  return gSystemDpi.load(std::memory_order_relaxed);
}

void SetSystemDpi(int32_t dpi) {
  if (dpi <= 0) return;
  const int32_t old = gSystemDpi.exchange(dpi);
  if (old == dpi) return;
  const std::thread::id self = std::this_thread::get_id();
  for (const std::shared_ptr<detail::TWindow>& window : detail::TWindowTable::Instance().All()) {
    // IsWindow is asked on each turn because a handler run for an earlier window may have
    // destroyed this one.
    if (window->Thread != self || window->IsChild() || !IsWindow(window->Id)) continue;
    rtl::TRect suggested = ScaledRect(detail::WindowRectOnScreen(*window), old, dpi);
    // The rectangle lives on this stack frame, so a handler must copy it rather than keep the
    // pointer.
    detail::Deliver(window, WM_DPICHANGED, MakeLong(dpi, dpi), reinterpret_cast<intptr_t>(&suggested));
  }
}

}  // namespace vexo::win
