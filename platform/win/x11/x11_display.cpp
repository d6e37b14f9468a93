/*
 * Opens connections to an X server and sorts Xlib's errors by connection. Xlib has one error
 * handler per process, so the first Open installs one that drops errors of the displays in a
 * shared set and passes others to the handler it replaced. Open adds a connection to the set, and
 * the destructor removes it.
 */
#include "x11_display.h"

#include <poll.h>

#include <mutex>
#include <set>

#include "vexo/win/backend.h"

namespace vexo::win::detail {
namespace {

struct TX11ErrorRouting {
  std::mutex Mutex;
  // A multiset: Xlib may hand out the address of a closed connection again before it is erased.
  std::multiset<Display*> OwnDisplays;
  XErrorHandler HostHandler = nullptr;
};

// Never destroyed: Xlib may call the handler, and connections may close, during static destruction.
TX11ErrorRouting& X11ErrorRouting() {
  static auto* routing = new TX11ErrorRouting;
  return *routing;
}

int X11RouteError(Display* display, XErrorEvent* error) {
  TX11ErrorRouting& routing = X11ErrorRouting();
  XErrorHandler host = nullptr;
  {
    std::lock_guard lock(routing.Mutex);
    if (routing.OwnDisplays.contains(display)) return 0;
    // Copied out so that the mutex is free while the host's handler runs, which may not return:
    // Xlib's default one exits.
    host = routing.HostHandler;
  }
  return host ? host(display, error) : 0;
}

void X11InstallErrorRouting() {
  static std::once_flag once;
  // A second run would save X11RouteError as its own HostHandler, and it would then call itself
  // without end.
  std::call_once(once, [] {
    // Xlib wants this ahead of its other calls.
    XInitThreads();
    X11ErrorRouting().HostHandler = XSetErrorHandler(X11RouteError);
  });
}

}  // namespace

std::unique_ptr<TX11Display> TX11Display::Open(const std::string& name) {
  X11InstallErrorRouting();
  Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!display) return nullptr;
  TX11ErrorRouting& routing = X11ErrorRouting();
  std::lock_guard lock(routing.Mutex);
  routing.OwnDisplays.insert(display);
  return std::unique_ptr<TX11Display>(new TX11Display(display));
}

TX11Display::~TX11Display() {
  // Closed while still in the set, because closing can report the last errors and they must be
  // dropped too.
  XCloseDisplay(fDisplay);
  TX11ErrorRouting& routing = X11ErrorRouting();
  std::lock_guard lock(routing.Mutex);
  // Erases one entry; by value it would also take that of a new connection at the same address.
  routing.OwnDisplays.erase(routing.OwnDisplays.find(fDisplay));
}

Window TX11Display::CreateHiddenWindow() const {
  // Stays hidden because it is not mapped; X refuses a side of 0, hence 1 by 1.
  const Window window = XCreateSimpleWindow(fDisplay, DefaultRootWindow(fDisplay), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(fDisplay, window, PropertyChangeMask);
  return window;
}

bool TX11Display::WaitForInput(std::chrono::milliseconds timeout) const {
  // Watches the socket only, so events already in Xlib's queue do not end the wait.
  pollfd input{ConnectionNumber(fDisplay), POLLIN, 0};
  return poll(&input, 1, static_cast<int>(timeout.count())) > 0;
}

}  // namespace vexo::win::detail

namespace vexo::win {

bool CanOpenDisplay(const std::string& display) {
  return detail::TX11Display::Open(display) != nullptr;
}

}  // namespace vexo::win
