/*
 * Dispatches the messages waiting for this thread, without blocking, and returns how many there
 * were.
 */
#include "vexo/vcl/messages.h"
#include "vexo/win/messages.h"

namespace vexo::vcl {

int32_t ProcessMessages() {
  int32_t delivered = 0;
  win::TMsg message;
  while (win::PeekMessage(message, win::HWND{}, 0, 0, win::PM_REMOVE)) {
    win::DispatchMessage(message);
    ++delivered;
  }
  return delivered;
}

}  // namespace vexo::vcl
