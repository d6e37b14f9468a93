// Every window of the process by id, and the stacking order of the top-level windows.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "window_record.h"

namespace vexo::win::detail {

class TWindowTable {
 public:
  static TWindowTable& Instance();

  // Gives the window the next id (ids are never reused) and files it; a top-level window goes
  // to the top of its band.
  HWND Insert(std::shared_ptr<TWindow> window);
  void Erase(HWND hwnd);
  // Any thread; null for a dead id.
  std::shared_ptr<TWindow> Find(HWND hwnd) const;
  // The caller's own window: null for a dead id, rtl::EOSError when another thread owns it.
  std::shared_ptr<TWindow> Own(HWND hwnd) const;
  // The windows in the order they were made.
  std::vector<std::shared_ptr<TWindow>> All() const;
  bool Empty() const;

  // Top-level windows, the bottom of the stack first. Bands: other windows, then pop-ups, then
  // top-most windows; raising moves a window to the top of its band.
  std::vector<HWND> Stack() const;
  void Raise(HWND hwnd);

 private:
  static int Band(const TWindow& window);
  void Restack(HWND hwnd);

  mutable std::mutex fMutex;
  std::map<uint64_t, std::shared_ptr<TWindow>> fWindows;
  std::vector<HWND> fStack;
  uint64_t fNextId = 0x10000;
};

// rtl::EOSError "Window call from a thread that does not own the window".
[[noreturn]] void RaiseForeignThread();

}  // namespace vexo::win::detail
