// What the layer keeps of one window. Only the thread that owns the window touches it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "invalid_region.h"
#include "message_queue.h"
#include "scroll_bar_state.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/win/window.h"

namespace vexo::win::detail {

// A back-end's own part of a window (the X window, its image).
class TNativeWindow {
 public:
  virtual ~TNativeWindow() = default;
};

struct TWindow {
  HWND Id{};
  std::thread::id Thread;
  std::shared_ptr<TMessageQueue> Queue;

  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  uint32_t ClassStyle = 0;
  HWND Parent{};
  HWND Owner{};
  TWndProc Proc;
  String Caption;

  // In the parent's client coordinates, on the screen for a top-level window.
  rtl::TRect Rect;
  bool Visible = false;
  bool Redraw = true;
  bool TopMost = false;
  // Bottom of the z-order first.
  std::vector<HWND> Children;

  TInvalidRegion Invalid;
  bool FrameDirty = false;  // WM_NCPAINT is due
  std::unique_ptr<gfx::TBitmap32> Client;
  // The whole window, for its border and scroll bars; only a window that has them has one.
  std::unique_ptr<gfx::TBitmap32> Frame;
  TScrollBarState Bars[2];  // SB_HORZ, SB_VERT

  rtl::TCursor Cursor = rtl::crDefault;
  uint8_t Alpha = 255;
  std::optional<uint32_t> ColorKey;
  uint64_t Presents = 0;
  std::unique_ptr<TNativeWindow> Native;

  bool IsChild() const { return Parent != HWND{}; }
  bool HasFrame() const { return (Style & WS_BORDER) || Bars[0].Present || Bars[1].Present; }
  int32_t Border() const { return (Style & WS_BORDER) ? 1 : 0; }
  int32_t WidthOnScreen() const { return Rect.Right - Rect.Left; }
  int32_t HeightOnScreen() const { return Rect.Bottom - Rect.Top; }
  // The client area in window coordinates: inside the border, left of and above visible bars.
  rtl::TRect ClientArea() const;
  // A visible bar's rectangle in window coordinates, else empty.
  rtl::TRect BarRect(int32_t bar) const;
  // The empty square where both bars meet, in window coordinates.
  rtl::TRect SizeBox() const;
};

}  // namespace vexo::win::detail
