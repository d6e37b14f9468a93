#include "window_backend.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "../headless/headless_backend.h"
#include "../x11/x11_window_backend.h"
#include "window_table.h"

namespace vexo::win::detail {
namespace {

struct TBackendSlot {
  std::mutex Mutex;
  // Back-ends replaced stay alive: a clock read on another thread may still be using one.
  std::vector<std::unique_ptr<TWindowBackend>> Made;
  std::atomic<TWindowBackend*> Current;

  TBackendSlot() {
    Made.push_back(std::make_unique<THeadlessBackend>());
    Current = Made.back().get();
  }
};

TBackendSlot& BackendSlot() {
  // Never destroyed: windows may outlive static destruction's order.
  static auto* slot = new TBackendSlot;
  return *slot;
}

}  // namespace

TWindowBackend& Backend() {
  return *BackendSlot().Current.load(std::memory_order_acquire);
}

void ChooseBackendIfIdle() {
  if (!TWindowTable::Instance().Empty()) return;
  TBackendSlot& slot = BackendSlot();
  std::lock_guard lock(slot.Mutex);
  const TBackendChoice choice = SelectedBackend();
  if (choice.Kind == slot.Current.load()->Kind()) return;
  std::unique_ptr<TWindowBackend> chosen;
  if (choice.Kind == TBackendKind::X11) chosen = OpenX11WindowBackend(choice.Display);
  if (!chosen) chosen = std::make_unique<THeadlessBackend>();
  slot.Made.push_back(std::move(chosen));
  slot.Current.store(slot.Made.back().get(), std::memory_order_release);
}

}  // namespace vexo::win::detail
