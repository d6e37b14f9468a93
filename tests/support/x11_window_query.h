// What the X server says of the test's top-level windows: where they are and how opaque.
// Include it after every other header, with the other Xlib headers: Xlib's macros clash with ours.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>

namespace vexo::x11test {

// The shown top-level X window at (x, y) of that size; 0 when there is none.
inline ::Window X11TopLevelAt(Display* display, int x, int y, int width, int height) {
  ::Window root = 0, parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    XGetWindowAttributes(display, children[i], &a);
    if (a.x == x && a.y == y && a.width == width && a.height == height && a.map_state == IsViewable)
      found = children[i];
  }
  XFree(children);
  return found;
}

// _NET_WM_WINDOW_OPACITY of the window; 0 when it has none.
inline uint32_t X11WindowOpacity(Display* display, ::Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False), 0, 1, False,
                     XA_CARDINAL, &type, &format, &items, &after, &data);
  // Format-32 items come as longs, sign-extended.
  const uint32_t value = items == 1 ? static_cast<uint32_t>(*reinterpret_cast<unsigned long*>(data)) : 0;
  if (data) XFree(data);
  return value;
}

}  // namespace vexo::x11test
