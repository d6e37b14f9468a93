/*
 * Sends timer ticks and posted work through the procedure of one window. Each handler is stored in
 * a map under its id, the id travels in the message's WParam, and the procedure looks it up again.
 * Timers stay in their map until killed, while work is removed as it runs. The maps have no
 * locking, so the calls belong on one thread.
 */
#include "application_window.h"

#include <map>
#include <memory>
#include <utility>

#include "vexo/win/messages.h"
#include "vexo/win/timers.h"

namespace vexo::vcl::detail {
namespace {

// Posted to the application window for work waiting there; no window message has this number.
constexpr uint32_t kRunWork = 0xB0F0;

// The timers and posted work of the UI thread.
struct TApplicationWindowState {
  win::HWND Window{};
  uintptr_t LastId = 0;
  std::map<uintptr_t, std::function<void()>> Timers;
  std::map<uintptr_t, std::function<void()>> Work;
};

TApplicationWindowState& State() {
  static TApplicationWindowState state;
  return state;
}

void RunFrom(std::map<uintptr_t, std::function<void()>>& Table, uintptr_t Id, bool Once) {
  const auto it = Table.find(Id);
  // A message may still be queued after its timer was killed; its id is then no longer found.
  if (it == Table.end()) return;
  // A copy: the handler may kill its own timer.
  const std::function<void()> handler = Once ? std::move(it->second) : it->second;
  // Erased before the call, so the handler can post new work under the same id.
  if (Once) Table.erase(it);
  handler();
}

}  // namespace

win::HWND ApplicationWindow() {
  TApplicationWindowState& state = State();
  // If the window was destroyed, a new one is fetched and the procedure installed on it again.
  if (state.Window == win::HWND{} || !win::IsWindow(state.Window)) {
    state.Window = win::ApplicationWindow();
    // The old procedure is known only after SetWindowProc returns, so the lambda shares a slot
    // that is filled then.
    auto previous = std::make_shared<win::TWndProc>();
    *previous = win::SetWindowProc(
        state.Window,
        [previous](win::HWND Window, uint32_t Msg, uintptr_t WParam, intptr_t LParam) -> intptr_t {
          if (Msg == win::WM_TIMER) {
            RunFrom(State().Timers, WParam, false);
            return 0;
          }
          if (Msg == kRunWork) {
            RunFrom(State().Work, WParam, true);
            return 0;
          }
          return win::CallWindowProc(*previous, Window, Msg, WParam, LParam);
        });
  }
  return state.Window;
}

uintptr_t NewApplicationTimerId() {
  // Ids start at 1, which leaves 0 free to mean that no id was taken yet.
  return ++State().LastId;
}

void SetApplicationTimer(uintptr_t Id, uint32_t Interval, std::function<void()> Handler) {
  State().Timers[Id] = std::move(Handler);
  win::SetTimer(ApplicationWindow(), Id, Interval);
}

void KillApplicationTimer(uintptr_t Id) {
  // Killing an unknown or already stopped id does nothing.
  if (State().Timers.erase(Id) != 0) win::KillTimer(ApplicationWindow(), Id);
}

void PostApplicationWork(uintptr_t Id, std::function<void()> Work) {
  // Stored before posting, so the entry exists when the message is handled.
  State().Work[Id] = std::move(Work);
  win::PostMessage(ApplicationWindow(), kRunWork, Id, 0);
}

}  // namespace vexo::vcl::detail
