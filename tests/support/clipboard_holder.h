// Holds the clipboard open on a thread of its own, so that the test's thread meets a clipboard
// that another thread owns.
#pragma once

#include <future>
#include <thread>

#include "vexo/win/clipboard.h"

namespace vexo::tests {

class TClipboardHeldElsewhere {
 public:
  // Returns once the other thread has opened the clipboard.
  TClipboardHeldElsewhere() {
    fThread = std::thread([this] {
      win::OpenClipboard();
      fOpened.set_value();
      fRelease.get_future().wait();
      win::CloseClipboard();
    });
    fOpened.get_future().wait();
  }
  ~TClipboardHeldElsewhere() { Release(); }
  TClipboardHeldElsewhere(const TClipboardHeldElsewhere&) = delete;
  TClipboardHeldElsewhere& operator=(const TClipboardHeldElsewhere&) = delete;

  // Lets the other thread close the clipboard and waits for it; later calls do nothing.
  void Release() {
    if (!fThread.joinable()) return;
    fRelease.set_value();
    fThread.join();
  }

 private:
  std::promise<void> fOpened;
  std::promise<void> fRelease;
  std::thread fThread;
};

}  // namespace vexo::tests
