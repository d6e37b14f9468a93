// A connection of this layer's own to an X server.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>

namespace vexo::win::detail {

// Protocol errors on these connections are dropped: they come from peers that went away during a
// transfer (a destroyed requestor window) and must not end the process. Errors on the host's own
// connections still reach the handler it had.
class TX11Display {
 public:
  // Null when the display cannot be opened; an empty name means the DISPLAY variable.
  static std::unique_ptr<TX11Display> Open(const std::string& name);
  ~TX11Display();
  TX11Display(const TX11Display&) = delete;
  TX11Display& operator=(const TX11Display&) = delete;

  Display* Handle() const { return fDisplay; }
  Atom Intern(const char* name) const { return XInternAtom(fDisplay, name, False); }
  // A hidden window that reports changes of its properties.
  Window CreateHiddenWindow() const;
  // Waits until the connection has input or `timeout` passes; false on timeout.
  bool WaitForInput(std::chrono::milliseconds timeout) const;

 private:
  explicit TX11Display(Display* display) : fDisplay(display) {}

  Display* fDisplay;
};

}  // namespace vexo::win::detail
