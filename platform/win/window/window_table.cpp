/*
 * Files windows under growing ids and keeps the top-level ones in a stack sorted by band, both
 * under one mutex. Insert and Raise place a window through Restack, which needs the mutex held and
 * the id in the map. Erase takes an id out of map and stack together, so that Restack can look up
 * the stacked ids without a miss.
 */
#include "window_table.h"

#include <algorithm>
#include <cerrno>

#include "vexo/rtl/exceptions.h"

namespace vexo::win::detail {

void RaiseForeignThread() {
  throw rtl::EOSError(u"Window call from a thread that does not own the window", EPERM);
}

TWindowTable& TWindowTable::Instance() {
  // Never destroyed: windows may still be asked about while static objects go.
  static auto* table = new TWindowTable;
  return *table;
}

HWND TWindowTable::Insert(std::shared_ptr<TWindow> window) {
  std::lock_guard lock(fMutex);
  const HWND id{fNextId++};
  window->Id = id;
  // Read before the record is moved into the map, which leaves `window` null.
  const bool topLevel = !window->IsChild();
  fWindows.emplace(static_cast<uint64_t>(id), std::move(window));
  if (topLevel) Restack(id);
  return id;
}

void TWindowTable::Erase(HWND hwnd) {
  std::lock_guard lock(fMutex);
  fWindows.erase(static_cast<uint64_t>(hwnd));
  std::erase(fStack, hwnd);
}

std::shared_ptr<TWindow> TWindowTable::Find(HWND hwnd) const {
  std::lock_guard lock(fMutex);
  const auto found = fWindows.find(static_cast<uint64_t>(hwnd));
  return found == fWindows.end() ? nullptr : found->second;
}

std::shared_ptr<TWindow> TWindowTable::Own(HWND hwnd) const {
  std::shared_ptr<TWindow> window = Find(hwnd);
  if (window && window->Thread != std::this_thread::get_id()) RaiseForeignThread();
  return window;
}

std::vector<std::shared_ptr<TWindow>> TWindowTable::All() const {
  std::lock_guard lock(fMutex);
  std::vector<std::shared_ptr<TWindow>> all;
  all.reserve(fWindows.size());
  // Ids only grow, so the map's key order is the order of making.
  for (const auto& [id, window] : fWindows)
    all.push_back(window);
  return all;
}

bool TWindowTable::Empty() const {
  std::lock_guard lock(fMutex);
  return fWindows.empty();
}

std::vector<HWND> TWindowTable::Stack() const {
  std::lock_guard lock(fMutex);
  return fStack;
}

void TWindowTable::Raise(HWND hwnd) {
  std::lock_guard lock(fMutex);
  // Restack's `at` would throw for a dead id.
  if (fWindows.contains(static_cast<uint64_t>(hwnd))) Restack(hwnd);
}

int TWindowTable::Band(const TWindow& window) {
  if (window.TopMost) return 2;
  return (window.Style & WS_POPUP) ? 1 : 0;
}

void TWindowTable::Restack(HWND hwnd) {
  // Taken out first, so that an id is stacked once and a window whose band changed leaves its old
  // place.
  std::erase(fStack, hwnd);
  const int band = Band(*fWindows.at(static_cast<uint64_t>(hwnd)));
  // Going in before the first higher band puts the window above its equals: with bands 0, 0, 1, 2
  // a window of band 1 lands at index 3.
  const auto above = std::find_if(fStack.begin(), fStack.end(), [&](HWND other) {
    return Band(*fWindows.at(static_cast<uint64_t>(other))) > band;
  });
  fStack.insert(above, hwnd);
}

}  // namespace vexo::win::detail
