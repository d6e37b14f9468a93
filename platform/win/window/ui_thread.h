// The state of one UI thread: its queue, timers, caret, quit request and what the message last
// taken carried.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "message_queue.h"
#include "vexo/win/input.h"
#include "vexo/win/window.h"

namespace vexo::win::detail {

struct TTimer {
  HWND Window{};
  uintptr_t Id = 0;
  uint32_t Interval = 0;
  uint64_t Due = 0;
};

struct TCaret {
  HWND Window{};
  rtl::TRect Rect;        // client coordinates
  int32_t HideLevel = 1;  // shown at 0
  bool Lit = false;       // in the lit half of its blink
  bool Drawn = false;     // inverted in the buffer now
  uint64_t NextBlink = 0;
};

struct TUiThread {
  std::shared_ptr<TMessageQueue> Queue = std::make_shared<TMessageQueue>();
  std::optional<int32_t> QuitCode;
  TKeyState Keys;
  std::optional<TGestureInfo> Gesture;
  intptr_t GestureHandle = 0;
  std::vector<TTimer> Timers;
  TCaret Caret;
};

TUiThread& ThisUiThread();
// Wakes every UI thread's loop.
void WakeAllLoops();

}  // namespace vexo::win::detail
