/*
 * Runs the message loop of a UI thread: posted messages wait in a queue, while quit, paint and
 * timer messages are made on demand from the thread's and windows' state. GetMessage and
 * PeekMessage both go through NextMessage, which gathers outside input first and then tries the
 * sources in a fixed order. When nothing is found, GetMessage sleeps in poll until a descriptor or
 * a deadline wakes it. DispatchMessage hands a message either to its window or to a receiver
 * registered without a window. The receiver registry is shared by all threads under a mutex; the
 * rest of the loop works on the calling thread's state.
 */
#include "vexo/win/messages.h"

#include <poll.h>

#include <map>
#include <mutex>

#include "vexo/rtl/threads.h"
#include "window/caret_blink.h"
#include "window/clock.h"
#include "window/input_router.h"
#include "window/ui_thread.h"
#include "window/window_backend.h"
#include "window/window_ops.h"
#include "window/window_table.h"

namespace vexo::win {
namespace {

using detail::TMessageFilter;
using detail::TQueuedMessage;
using detail::TWindow;
using detail::TWindowTable;

struct TTarget {
  std::shared_ptr<detail::TMessageQueue> Queue;
  TTargetDispatch Dispatch;
};

class TTargetRegistry {
 public:
  static TTargetRegistry& Instance() {
    // Never deleted, so the registry stays usable while static objects are destroyed at exit.
    static auto* registry = new TTargetRegistry;
    return *registry;
  }

  TTargetId Add(TTargetDispatch dispatch) {
    std::lock_guard lock(fMutex);
    const TTargetId id{fNextId++};
    // The registering thread's queue is stored with the receiver, so messages posted from other
    // threads run on the thread that registered it.
    fTargets.emplace(id, TTarget{detail::ThisUiThread().Queue, std::move(dispatch)});
    return id;
  }

  void Remove(TTargetId id) {
    std::shared_ptr<detail::TMessageQueue> queue;
    {
      std::lock_guard lock(fMutex);
      const auto found = fTargets.find(id);
      if (found == fTargets.end()) return;
      queue = found->second.Queue;
      fTargets.erase(found);
    }
    // Called after the registry lock is released, so that lock is never held during a queue call.
    // The entry is already gone by then, so a new post finds no queue; a post that fetched the
    // queue earlier may still push, and Orphaned filters that message out later.
    queue->DropTarget(id);
  }

  std::shared_ptr<detail::TMessageQueue> QueueOf(TTargetId id) const {
    std::lock_guard lock(fMutex);
    const auto found = fTargets.find(id);
    return found == fTargets.end() ? nullptr : found->second.Queue;
  }

  // A copy: the receiver may unregister itself while it runs.
  TTargetDispatch DispatchOf(TTargetId id) const {
    std::lock_guard lock(fMutex);
    const auto found = fTargets.find(id);
    return found == fTargets.end() ? nullptr : found->second.Dispatch;
  }

 private:
  mutable std::mutex fMutex;
  std::map<TTargetId, TTarget> fTargets;
  // Counts up from 1 and is not reset, so an old id does not come to mean a newer receiver.
  uint64_t fNextId = 1;
};

TQueuedMessage Posted(HWND hwnd, TTargetId target, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  TQueuedMessage queued;
  // Time and cursor position are those of posting, not of the later retrieval.
  queued.Msg = {hwnd, message, wParam, lParam, detail::NowMs(), detail::CursorPos(), target};
  return queued;
}

// A message for a window destroyed or a receiver unregistered after it was queued.
bool Orphaned(const TMsg& msg) {
  if (msg.target != TTargetId{}) return !TTargetRegistry::Instance().QueueOf(msg.target);
  return msg.hwnd != HWND{} && !IsWindow(msg.hwnd);
}

// What happened outside the queue: the server's events, the main-thread queue, the caret and the
// scroll bars' repeat.
void GatherInput() {
  detail::Backend().Pump();
  // Nothing on other threads; on the main thread a look at an empty queue is cheap.
  rtl::CheckSynchronize();
  const uint64_t now = detail::NowMs();
  detail::BlinkCaretIfDue(now);
  // Checked after the pump, since the events just handled may have set or changed the deadline.
  if (const std::optional<uint64_t> due = detail::NextInputDeadline(); due && *due <= now)
    detail::RunInputDeadline(now);
}

std::optional<TMsg> QueuedMessage(const TMessageFilter& filter, bool remove) {
  detail::TUiThread& thread = detail::ThisUiThread();
  for (;;) {
    std::optional<TQueuedMessage> found = thread.Queue->Take(filter, remove);
    if (!found) return std::nullopt;
    if (Orphaned(found->Msg)) {
      // A peek has left the orphan in the queue. It must be taken out with the same filter, or the
      // next pass would find it again and the loop would not end.
      if (!remove) thread.Queue->Take(filter, true);
      continue;
    }
    // Key and gesture state advance with the messages that carry them, and only on removal.
    // GetKeyState thus agrees with the message being handled, even when later key events are
    // already queued, and a peek changes nothing.
    if (remove && found->Keys) thread.Keys = *found->Keys;
    if (remove && found->Gesture) {
      thread.Gesture = found->Gesture;
      thread.GestureHandle = found->Msg.lParam;
    }
    return found->Msg;
  }
}

// WM_NCPAINT is sent at once to windows whose frame is due; WM_PAINT is made for the first
// window with an invalid region, top-level windows first.
std::optional<TMsg> PaintMessage(const TMessageFilter& filter) {
  if (!filter.MatchesMessage(WM_PAINT)) return std::nullopt;
  const std::thread::id self = std::this_thread::get_id();
  const std::vector<std::shared_ptr<TWindow>> windows = TWindowTable::Instance().All();
  for (const bool children : {false, true}) {
    for (const std::shared_ptr<TWindow>& window : windows) {
      // The list is a snapshot, and a WM_NCPAINT delivered in an earlier pass may have destroyed
      // windows in it, hence the IsWindow check.
      if (window->Thread != self || window->IsChild() != children || !IsWindow(window->Id)) continue;
      if (filter.Window != HWND{} && filter.Window != window->Id) continue;
      if (!detail::ShownOnScreen(*window) || !detail::DrawingOn(*window)) continue;
      if (window->FrameDirty) detail::Deliver(window, WM_NCPAINT, 1, 0);
      // The region is not cleared here: BeginPaint does that. A WM_PAINT handler that leaves the
      // region invalid gets the message again on the next look.
      if (!window->Invalid.Empty())
        return TMsg{window->Id, WM_PAINT, 0, 0, detail::NowMs(), detail::CursorPos()};
    }
  }
  return std::nullopt;
}

std::optional<TMsg> TimerMessage(const TMessageFilter& filter, bool remove) {
  if (!filter.MatchesMessage(WM_TIMER)) return std::nullopt;
  const uint64_t now = detail::NowMs();
  for (detail::TTimer& timer : detail::ThisUiThread().Timers) {
    if (timer.Due > now || !filter.Matches(timer.Window, WM_TIMER)) continue;
    // Counted from now and not from the old due time, so missed ticks merge into one. With an
    // interval of 100, a timer due at 1000 but taken at 1350 fires once and is next due at 1450.
    if (remove) timer.Due = now + timer.Interval;
    return TMsg{timer.Window, WM_TIMER, timer.Id, 0, now, detail::CursorPos()};
  }
  return std::nullopt;
}

// The order sets the priority: queued messages, then quit, then paint, then timers. Posted
// messages that match the filter are thus handled before the loop ends, and painting waits until
// they are done, which lets several invalidations end in one WM_PAINT.
std::optional<TMsg> NextMessage(const TMessageFilter& filter, bool remove) {
  GatherInput();
  if (std::optional<TMsg> msg = QueuedMessage(filter, remove)) return msg;
  detail::TUiThread& thread = detail::ThisUiThread();
  if (thread.QuitCode) {
    // Quit is returned whatever the filter asks for, so a loop that waits for one window or
    // message range can still end.
    TMsg quit{HWND{}, WM_QUIT,         static_cast<uintptr_t>(*thread.QuitCode),
              0,      detail::NowMs(), detail::CursorPos()};
    if (remove) thread.QuitCode.reset();
    return quit;
  }
  if (std::optional<TMsg> msg = PaintMessage(filter)) return msg;
  return TimerMessage(filter, remove);
}

// Milliseconds until the next timer, caret blink or repeat; -1 for none. The virtual clock moves
// only when told (and then wakes the loop), so headless waits have no timeout.
int WaitTimeout() {
  if (detail::Backend().Kind() == TBackendKind::Headless) return -1;
  std::optional<uint64_t> next = detail::NextInputDeadline();
  const auto sooner = [&](uint64_t due) { next = next ? std::min(*next, due) : due; };
  for (const detail::TTimer& timer : detail::ThisUiThread().Timers)
    sooner(timer.Due);
  if (const std::optional<uint64_t> blink = detail::NextCaretBlink()) sooner(*blink);
  if (!next) return -1;
  const uint64_t now = detail::NowMs();
  // An overdue deadline gives 0, so poll returns at once. The cap of 60,000 ms keeps the value
  // well within int; a timer due in 90,000 ms just makes GetMessage look once in between and wait
  // again.
  return *next <= now ? 0 : static_cast<int>(std::min<uint64_t>(*next - now, 60'000));
}

void WaitForInput() {
  std::vector<pollfd> sources{{detail::ThisUiThread().Queue->WakeFd(), POLLIN, 0}};
  if (const int server = detail::Backend().EventFd(); server >= 0) sources.push_back({server, POLLIN, 0});
  if (rtl::IsMainThread()) sources.push_back({rtl::MainThreadWakeupFd(), POLLIN, 0});
  // The result is not needed: after an event, a timeout or a signal alike, GetMessage looks
  // through all sources again.
  poll(sources.data(), sources.size(), WaitTimeout());
}

}  // namespace

bool PostMessage(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Find(hwnd);
  if (!window) return false;
  return window->Queue->Push(Posted(hwnd, TTargetId{}, message, wParam, lParam));
}

bool PostTargetMessage(TTargetId target, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const std::shared_ptr<detail::TMessageQueue> queue = TTargetRegistry::Instance().QueueOf(target);
  return queue && queue->Push(Posted(HWND{}, target, message, wParam, lParam));
}

TTargetId RegisterTarget(TTargetDispatch dispatch) {
  return TTargetRegistry::Instance().Add(std::move(dispatch));
}

void UnregisterTarget(TTargetId target) {
  TTargetRegistry::Instance().Remove(target);
}

intptr_t SendMessage(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  return window ? detail::Deliver(window, message, wParam, lParam) : 0;
}

bool PeekMessage(TMsg& msg, HWND hwnd, uint32_t first, uint32_t last, uint32_t remove) {
  // WM_QUIT counts as a message here: the result is true, and the caller must check msg.message
  // itself.
  const std::optional<TMsg> next = NextMessage({hwnd, first, last}, (remove & PM_REMOVE) != 0);
  if (next) msg = *next;
  return next.has_value();
}

bool GetMessage(TMsg& msg, HWND hwnd, uint32_t first, uint32_t last) {
  const std::shared_ptr<detail::TMessageQueue> queue = detail::ThisUiThread().Queue;
  for (;;) {
    // Cleared before looking: whatever arrives from here on makes the wait return.
    queue->ClearWake();
    if (const std::optional<TMsg> next = NextMessage({hwnd, first, last}, true)) {
      msg = *next;
      // On WM_QUIT msg is filled in as well, with the exit code in wParam.
      return msg.message != WM_QUIT;
    }
    WaitForInput();
  }
}

intptr_t DispatchMessage(const TMsg& msg) {
  if (msg.target != TTargetId{}) {
    // Empty when the receiver was unregistered after the message was retrieved; the message is
    // then dropped.
    if (const TTargetDispatch dispatch = TTargetRegistry::Instance().DispatchOf(msg.target))
      dispatch(msg.message, msg.wParam, msg.lParam);
    return 0;
  }
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(msg.hwnd);
  return window ? detail::Deliver(window, msg.message, msg.wParam, msg.lParam) : 0;
}

void PostQuitMessage(int32_t exitCode) {
  detail::TUiThread& thread = detail::ThisUiThread();
  // Quit is a value beside the queue, not an entry in it: a second call before it is retrieved
  // replaces the exit code. The wake lets a waiting loop notice it.
  thread.QuitCode = exitCode;
  thread.Queue->Wake();
}

void WakeMessageLoop() {
  detail::WakeAllLoops();
}

}  // namespace vexo::win
