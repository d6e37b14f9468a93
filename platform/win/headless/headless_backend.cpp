/*
 * Keeps the virtual screen's size in atomics, readable and writable from different threads, and
 * captures a window by composing it, as there is no display to read from.
 */
#include "headless_backend.h"

#include <atomic>

#include "../window/compose.h"

namespace vexo::win::detail {
namespace {

std::atomic<int32_t> gScreenWidth{1920};
std::atomic<int32_t> gScreenHeight{1080};

}  // namespace

void SetHeadlessScreenSize(rtl::TPoint size) {
  gScreenWidth = size.X;
  gScreenHeight = size.Y;
}

rtl::TPoint THeadlessBackend::ScreenSize() const {
  return {gScreenWidth.load(), gScreenHeight.load()};
}

std::unique_ptr<gfx::TBitmap32> THeadlessBackend::Capture(const TWindow& window) {
  return ComposeWindow(window);
}

}  // namespace vexo::win::detail
