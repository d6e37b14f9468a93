// The back-end without a display: windows live only in the process; the screen is virtual.
#pragma once

#include "../window/window_backend.h"

namespace vexo::win::detail {

class THeadlessBackend final : public TWindowBackend {
 public:
  TBackendKind Kind() const override { return TBackendKind::Headless; }
  rtl::TPoint ScreenSize() const override;
  std::unique_ptr<TNativeWindow> Create(const TWindow&) override { return nullptr; }
  void Place(TWindow&) override {}
  void Present(TWindow&, const rtl::TRect&) override {}
  void ScrollArea(TWindow&, const rtl::TRect&, int32_t, int32_t) override {}
  void SetCursor(TWindow&) override {}
  void SetOpacity(TWindow&) override {}
  void GrabPointer(bool) override {}
  std::unique_ptr<gfx::TBitmap32> Capture(const TWindow& window) override;
  void Sync() override {}
  int EventFd() const override { return -1; }
  void Pump() override {}
};

}  // namespace vexo::win::detail
