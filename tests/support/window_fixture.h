// Windows for tests: made with a procedure that records what reaches it, destroyed at the end.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vexo/win/messages.h"
#include "vexo/win/paint.h"
#include "vexo/win/window.h"

namespace vexo::win::test {

struct TReceived {
  HWND Window{};
  uint32_t Message = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
};

// What every window of one test received, in order; a handler may answer some messages itself.
class TMessageLog {
 public:
  using THandler = std::function<std::optional<intptr_t>(HWND, uint32_t, uintptr_t, intptr_t)>;

  TWndProc Proc(THandler handler = {}) {
    return [this, handler](HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
      fReceived.push_back({hwnd, message, wParam, lParam});
      if (handler)
        if (const std::optional<intptr_t> answer = handler(hwnd, message, wParam, lParam)) return *answer;
      return DefWindowProc(hwnd, message, wParam, lParam);
    };
  }

  // The messages among `wanted` (all when empty), in order.
  std::vector<TReceived> Only(std::vector<uint32_t> wanted) const {
    std::vector<TReceived> found;
    for (const TReceived& r : fReceived)
      if (wanted.empty() || std::find(wanted.begin(), wanted.end(), r.Message) != wanted.end())
        found.push_back(r);
    return found;
  }
  std::vector<uint32_t> Messages(std::vector<uint32_t> wanted) const {
    std::vector<uint32_t> messages;
    for (const TReceived& r : Only(std::move(wanted)))
      messages.push_back(r.Message);
    return messages;
  }
  void Clear() { fReceived.clear(); }

 private:
  std::vector<TReceived> fReceived;
};

// Destroys the window when it goes.
class TWindowHolder {
 public:
  explicit TWindowHolder(HWND hwnd) : fWindow(hwnd) {}
  ~TWindowHolder() { DestroyWindow(fWindow); }
  TWindowHolder(const TWindowHolder&) = delete;
  TWindowHolder& operator=(const TWindowHolder&) = delete;
  HWND Get() const { return fWindow; }

 private:
  HWND fWindow;
};

inline TCreateWindow WindowAt(int32_t x, int32_t y, int32_t w, int32_t h, TWndProc proc,
                              uint32_t style = WS_VISIBLE, HWND parent = {}) {
  TCreateWindow params;
  params.Style = style;
  params.Parent = parent;
  params.X = x;
  params.Y = y;
  params.W = w;
  params.H = h;
  params.WndProc = std::move(proc);
  return params;
}

// Takes and dispatches everything the queue holds and everything due (paints, timers).
inline int DrainMessages() {
  int count = 0;
  TMsg msg;
  while (PeekMessage(msg, HWND{}, 0, 0, PM_REMOVE)) {
    DispatchMessage(msg);
    ++count;
  }
  return count;
}

}  // namespace vexo::win::test
