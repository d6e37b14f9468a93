/*
 * Shows the toolkit's windows as X windows, one for each, and turns X events into the toolkit's
 * input. Drawing goes from a window's frame and client buffers into an image kept per window, and
 * from there to the server, through shared memory where that works. Create makes a bare X window
 * and records it in a map, Place gives it geometry, title, visibility and image, and Present needs
 * that image to draw. Pump reads the events and finds the target window through the same map.
 * Destroying a window's native part removes it from the map and destroys the X window, so the
 * backend must outlive its native parts.
 */
#include "x11_window_backend.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "../window/input_router.h"
#include "../window/rect_math.h"
#include "../window/window_ops.h"
#include "../window/window_table.h"
#include "vexo/gfx/pixels.h"
#include "vexo/win/messages.h"
#include "vexo/win/system.h"
#include "x11_display.h"
#include "x11_keys.h"

namespace vexo::win::detail {
namespace {

// The window's own pixels (frame and client, not its children) as the server takes them: 32 bits a
// pixel in the server's byte order, shared with it through XShm where it can. Each present copies
// its area from the buffers first, so the image holds nothing between presents that matters.
class TX11Image {
 public:
  // Tries shared memory first when asked to. Where a step of that is refused, Release resets the
  // members and the plain image below is made instead.
  TX11Image(Display* display, int32_t width, int32_t height, bool shared) : fDisplay(display) {
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const unsigned depth = static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display)));
    if (shared) {
      fImage = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &fShm, static_cast<unsigned>(width),
                               static_cast<unsigned>(height));
      if (fImage)
        fShm.shmid =
            shmget(IPC_PRIVATE, static_cast<size_t>(fImage->bytes_per_line) * height, IPC_CREAT | 0600);
      if (fImage && fShm.shmid >= 0) {
        fShm.shmaddr = fImage->data = static_cast<char*>(shmat(fShm.shmid, nullptr, 0));
        fShm.readOnly = False;
        fShared = XShmAttach(display, &fShm) != 0;
        // The server must have attached before the segment is marked for removal. Once marked, it
        // vanishes by itself when both sides have detached, even if the process dies.
        XSync(display, False);
        shmctl(fShm.shmid, IPC_RMID, nullptr);
      }
      // Leaves fImage null, which is what sends the constructor into the fallback.
      if (!fShared) Release();
    }
    if (!fImage) {
      // From the malloc family, because XDestroyImage frees the data with the image.
      char* data = static_cast<char*>(std::calloc(static_cast<size_t>(width) * height, 4));
      fImage = XCreateImage(display, visual, depth, ZPixmap, 0, data, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 32, 0);
    }
  }
  ~TX11Image() { Release(); }
  TX11Image(const TX11Image&) = delete;
  TX11Image& operator=(const TX11Image&) = delete;

  int32_t Width() const { return fImage->width; }
  int32_t Height() const { return fImage->height; }

  // Does no clipping: `from` must lie in the source and its copy in the image, which CopyPart
  // ensures. Pixels are copied byte for byte, so the bitmap's layout has to match the image's 4
  // bytes a pixel.
  void Copy(const gfx::TBitmap32& source, const rtl::TRect& from, rtl::TPoint to) {
    for (int32_t y = from.Top; y < from.Bottom; ++y) {
      const gfx::TRGBA* row = source.ScanLine(y);
      // With from.Top 10 and to.Y 3, source row 12 lands in image row 5.
      char* target =
          fImage->data + static_cast<size_t>(to.Y + y - from.Top) * fImage->bytes_per_line + (to.X * 4);
      std::memcpy(target, row + from.Left, static_cast<size_t>(from.Right - from.Left) * 4);
    }
  }
  uint32_t Pixel(int32_t x, int32_t y) const {
    uint32_t pixel;
    std::memcpy(&pixel, fImage->data + static_cast<size_t>(y) * fImage->bytes_per_line + x * 4, 4);
    // The top byte carries no colour and is masked off, so that it cannot spoil the comparison
    // with the key colour.
    return pixel & 0xFFFFFF;
  }

  // The area has the same position in the image and in the window, as the image covers the whole
  // window.
  void Put(Window window, GC gc, const rtl::TRect& area) {
    if (fShared) {
      XShmPutImage(fDisplay, window, gc, fImage, area.Left, area.Top, area.Left, area.Top,
                   static_cast<unsigned>(detail::Width(area)), static_cast<unsigned>(detail::Height(area)),
                   False);
    } else {
      XPutImage(fDisplay, window, gc, fImage, area.Left, area.Top, area.Left, area.Top,
                static_cast<unsigned>(detail::Width(area)), static_cast<unsigned>(detail::Height(area)));
    }
  }

 private:
  // The server detaches first, then this process unmaps the segment. The members are reset at the
  // end, so the call from the destructor finds nothing to do after one from the constructor.
  void Release() {
    if (fShared) {
      XShmDetach(fDisplay, &fShm);
      XSync(fDisplay, False);
    }
    if (fShm.shmaddr) shmdt(fShm.shmaddr);
    if (fImage) {
      // Shared memory did not come from malloc; with the pointer cleared, XDestroyImage does not
      // try to free it.
      if (fShm.shmaddr) fImage->data = nullptr;
      XDestroyImage(fImage);
    }
    fImage = nullptr;
    fShm = {};
    fShared = false;
  }

  Display* fDisplay;
  XImage* fImage = nullptr;
  XShmSegmentInfo fShm{};
  bool fShared = false;
};

class TX11WindowBackend;

struct TX11Native final : TNativeWindow {
  TX11Native(TX11WindowBackend& backend, Window window) : Backend(backend), XWindow(window) {}
  ~TX11Native() override;

  TX11WindowBackend& Backend;
  Window XWindow;
  std::unique_ptr<TX11Image> Image;
  // The visibility last sent to the server, which lets Place map or unmap only on a change.
  bool Mapped = false;
};

// The cast relies on each window's native part coming from this backend's Create. Null while the
// window has none, which callers check.
TX11Native* NativeOf(const TWindow& window) {
  return static_cast<TX11Native*>(window.Native.get());
}

// The split cursors share the arrows of the matching size cursors, and any cursor not listed
// becomes the plain arrow.
unsigned int FontCursorOf(rtl::TCursor cursor) {
  switch (cursor) {
    case rtl::crCross:
      return XC_crosshair;
    case rtl::crIBeam:
      return XC_xterm;
    case rtl::crSizeNESW:
      return XC_bottom_left_corner;
    case rtl::crSizeNS:
    case rtl::crVSplit:
      return XC_sb_v_double_arrow;
    case rtl::crSizeNWSE:
      return XC_bottom_right_corner;
    case rtl::crSizeWE:
    case rtl::crHSplit:
      return XC_sb_h_double_arrow;
    case rtl::crHandPoint:
      return XC_hand2;
    default:
      return XC_left_ptr;
  }
}

// Xft.dpi from the root window's resource string; 96 without it.
int32_t ServerDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  const char* found = resources ? std::strstr(resources, "Xft.dpi:") : nullptr;
  if (!found) return 96;
  // The 8 skips "Xft.dpi:" itself, and strtol skips the blanks after it: "Xft.dpi: 144" gives 144,
  // and "120.5" gives 120. Text that is no number gives 0 and falls back to 96.
  const int32_t dpi = static_cast<int32_t>(std::strtol(found + 8, nullptr, 10));
  return dpi > 0 ? dpi : 96;
}

class TX11WindowBackend final : public TWindowBackend {
 public:
  explicit TX11WindowBackend(std::unique_ptr<TX11Display> display)
      : fConnection(std::move(display)), fDisplay(fConnection->Handle()) {
    int major = 0, minor = 0;
    Bool pixmaps = False;
    fShm = XShmQueryVersion(fDisplay, &major, &minor, &pixmaps) != 0;
    int eventBase = 0, errorBase = 0;
    fShape = XShapeQueryExtension(fDisplay, &eventBase, &errorBase) != 0;
    // Made for the root window but used for the others, which take their depth from their parent
    // and so match it.
    fGc = XCreateGC(fDisplay, DefaultRootWindow(fDisplay), 0, nullptr);
    fDeleteWindow = fConnection->Intern("WM_DELETE_WINDOW");
    fOpacity = fConnection->Intern("_NET_WM_WINDOW_OPACITY");
    XSelectInput(fDisplay, DefaultRootWindow(fDisplay), PropertyChangeMask);
    SetSystemDpi(ServerDpi(fDisplay));
  }

  TBackendKind Kind() const override { return TBackendKind::X11; }

  rtl::TPoint ScreenSize() const override {
    return {DisplayWidth(fDisplay, DefaultScreen(fDisplay)),
            DisplayHeight(fDisplay, DefaultScreen(fDisplay))};
  }

  // The window starts as an unmapped 1 by 1 pixel; Place sets its real position and size and shows
  // it.
  std::unique_ptr<TNativeWindow> Create(const TWindow& window) override {
    const TWindow* parent = window.IsChild() ? TWindowTable::Instance().Find(window.Parent).get() : nullptr;
    XSetWindowAttributes attributes{};
    // Popups bypass the window manager, so they appear undecorated and exactly where they are put.
    attributes.override_redirect = (window.Style & WS_POPUP) ? True : False;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | StructureNotifyMask;
    // Keeps the existing pixels at the top left when the window is resized, instead of letting the
    // server discard them.
    attributes.bit_gravity = NorthWestGravity;
    const Window xparent =
        parent && NativeOf(*parent) ? NativeOf(*parent)->XWindow : DefaultRootWindow(fDisplay);
    const Window xwindow =
        XCreateWindow(fDisplay, xparent, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWEventMask | CWBitGravity, &attributes);
    // With this protocol the window manager sends a message when the user closes the window,
    // rather than cutting the connection. Children and popups are not closed that way.
    if (!window.IsChild() && !(window.Style & WS_POPUP))
      XSetWMProtocols(fDisplay, xwindow, &fDeleteWindow, 1);
    // An empty input shape lets the pointer through to the windows below.
    if ((window.ExStyle & WS_EX_TRANSPARENT) && fShape)
      XShapeCombineRectangles(fDisplay, xwindow, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    // Events name only the X window; this entry is how WindowOf gets back to the toolkit's window.
    fWindows[xwindow] = window.Id;
    return std::make_unique<TX11Native>(*this, xwindow);
  }

  void Place(TWindow& window) override {
    TX11Native* native = NativeOf(window);
    if (!native) return;
    rtl::TRect rect = window.Rect;
    // A child's rectangle counts from its parent's client area, but X counts from the parent's
    // whole window. A child at Left 10 in a client area that starts at 4 is therefore placed at
    // 14.
    if (window.IsChild())
      if (const std::shared_ptr<TWindow> parent = TWindowTable::Instance().Find(window.Parent))
        rect = Offset(rect, parent->ClientArea().Left, parent->ClientArea().Top);
    // X has no windows without area.
    XMoveResizeWindow(fDisplay, native->XWindow, rect.Left, rect.Top,
                      static_cast<unsigned>(std::max(Width(rect), 1)),
                      static_cast<unsigned>(std::max(Height(rect), 1)));
    // The image follows the window's size. A new one holds none of the old pixels, so they have to
    // be presented again.
    if (!native->Image || native->Image->Width() != window.WidthOnScreen() ||
        native->Image->Height() != window.HeightOnScreen())
      native->Image = std::make_unique<TX11Image>(fDisplay, std::max(window.WidthOnScreen(), 1),
                                                  std::max(window.HeightOnScreen(), 1), fShm);
    const std::string title(window.Caption.begin(), window.Caption.end());
    XStoreName(fDisplay, native->XWindow, title.c_str());
    if (window.Visible && !native->Mapped) XMapWindow(fDisplay, native->XWindow);
    if (!window.Visible && native->Mapped) XUnmapWindow(fDisplay, native->XWindow);
    native->Mapped = window.Visible;
    Restack();
    XFlush(fDisplay);
  }

  void Present(TWindow& window, const rtl::TRect& area) override {
    TX11Native* native = NativeOf(window);
    if (!native || !native->Image) return;
    const rtl::TRect client = window.ClientArea();
    // The frame goes first and the client is laid over it, each cut to `area`, which counts from
    // the window's top-left corner including the frame.
    if (window.Frame) CopyPart(*native, *window.Frame, area, {0, 0});
    // For a client area starting at (4, 24) and an area of {0, 0, 50, 50}, the overlap is {4, 24,
    // 50, 50}. Moved into the client buffer it is {0, 0, 46, 26}, and it is drawn at (4, 24).
    CopyPart(*native, *window.Client, Offset(Intersect(area, client), -client.Left, -client.Top),
             {client.Left, client.Top});
    native->Image->Put(native->XWindow, fGc, area);
    // The shape is worked out from the image, so this has to follow the copying.
    if (window.ColorKey) CutColorKey(window, *native);
    XFlush(fDisplay);
  }

  void ScrollArea(TWindow& window, const rtl::TRect& area, int32_t dx, int32_t dy) override {
    TX11Native* native = NativeOf(window);
    if (!native) return;
    const rtl::TRect client = window.ClientArea();
    // Moves pixels within the window on the server. The area is in client coordinates, hence the
    // added client origin. The image is left alone, since Present refills its area from the
    // buffers anyway.
    XCopyArea(fDisplay, native->XWindow, native->XWindow, fGc, area.Left + client.Left, area.Top + client.Top,
              static_cast<unsigned>(Width(area)), static_cast<unsigned>(Height(area)),
              area.Left + client.Left + dx, area.Top + client.Top + dy);
    XFlush(fDisplay);
  }

  void SetCursor(TWindow& window) override {
    TX11Native* native = NativeOf(window);
    if (!native) return;
    const unsigned int shape = FontCursorOf(window.Cursor);
    auto found = fCursors.find(shape);
    // Each cursor shape is created once and then shared by the windows that use it.
    if (found == fCursors.end()) found = fCursors.emplace(shape, XCreateFontCursor(fDisplay, shape)).first;
    XDefineCursor(fDisplay, native->XWindow, found->second);
    XFlush(fDisplay);
  }

  void SetOpacity(TWindow& window) override {
    TX11Native* native = NativeOf(window);
    if (!native) return;
    // A fully opaque window carries no opacity property at all.
    if (window.Alpha == 255) {
      XDeleteProperty(fDisplay, native->XWindow, fOpacity);
    } else {
      // Spreads 0 to 255 over the full 32 bits: 255 would give 0xFFFFFFFF, and 128 gives
      // 0x80808080. Multiplying before dividing keeps the low digits.
      const unsigned long opacity = static_cast<unsigned long>(window.Alpha) * 0xFFFFFFFFul / 255;
      XChangeProperty(fDisplay, native->XWindow, fOpacity, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&opacity), 1);
    }
    // A None mask restores the plain rectangular shape, which undoes what CutColorKey left once
    // the key colour is gone.
    if (!window.ColorKey && fShape)
      XShapeCombineMask(fDisplay, native->XWindow, ShapeBounding, 0, 0, None, ShapeSet);
    XFlush(fDisplay);
  }

  void GrabPointer(bool grab) override {
    if (!grab) {
      XUngrabPointer(fDisplay, CurrentTime);
    } else if (fPressed != 0) {
      XGrabPointer(fDisplay, fPressed, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                   GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    }
    XFlush(fDisplay);
  }

  std::unique_ptr<gfx::TBitmap32> Capture(const TWindow& window) override {
    TX11Native* native = NativeOf(window);
    auto image = std::make_unique<gfx::TBitmap32>(window.WidthOnScreen(), window.HeightOnScreen());
    // Without a native window, or when the server gives no image, the caller still gets a bitmap
    // of the window's size, never null.
    if (!native || image->Empty()) return image;
    XSync(fDisplay, False);
    XImage* got = XGetImage(fDisplay, native->XWindow, 0, 0, static_cast<unsigned>(image->Width()),
                            static_cast<unsigned>(image->Height()), AllPlanes, ZPixmap);
    if (!got) return image;
    for (int32_t y = 0; y < image->Height(); ++y) {
      gfx::TRGBA* row = image->ScanLine(y);
      for (int32_t x = 0; x < image->Width(); ++x) {
        const unsigned long pixel = XGetPixel(got, x, y);
        // The lowest byte of the pixel goes first: 0x112233 becomes {0x33, 0x22, 0x11, 255}. The
        // alpha is fixed, as the server's pixel has none to offer here.
        row[x] = {uint8_t(pixel & 0xFF), uint8_t(pixel >> 8 & 0xFF), uint8_t(pixel >> 16 & 0xFF), 255};
      }
    }
    XDestroyImage(got);
    return image;
  }

  void Sync() override { XSync(fDisplay, False); }

  int EventFd() const override { return ConnectionNumber(fDisplay); }

  // Drains the queue completely, because events Xlib has already read no longer make the
  // descriptor from EventFd readable.
  void Pump() override {
    while (XPending(fDisplay) > 0) {
      XEvent event;
      XNextEvent(fDisplay, &event);
      Translate(event);
    }
  }

  void Forget(Window xwindow) {
    // With the entry gone, events still queued for this window resolve to no window.
    fWindows.erase(xwindow);
    // Otherwise a later GrabPointer would name a window that no longer exists.
    if (fPressed == xwindow) fPressed = 0;
    XDestroyWindow(fDisplay, xwindow);
    XFlush(fDisplay);
  }

 private:
  // `from` of `source` into the image at `to` plus `from`'s top-left, cut to both.
  static void CopyPart(TX11Native& native, const gfx::TBitmap32& source, const rtl::TRect& from,
                       rtl::TPoint to) {
    const rtl::TRect part = Intersect(from, {0, 0, source.Width(), source.Height()});
    // Clipped to the source first and then, moved to its destination, to the image. For a source
    // 200 wide drawn at X 4 into an image 100 wide, `placed` runs from 4 to 100, and shifting it
    // back selects source columns 0 to 96.
    const rtl::TRect placed =
        Intersect(Offset(part, to.X, to.Y), {0, 0, native.Image->Width(), native.Image->Height()});
    if (IsEmpty(placed)) return;
    native.Image->Copy(source, Offset(placed, -to.X, -to.Y), {placed.Left, placed.Top});
  }

  // The window's bounding shape: every run of pixels that is not the key colour.
  void CutColorKey(const TWindow& window, TX11Native& native) {
    if (!fShape) return;
    const uint32_t key = *window.ColorKey;
    // The key has its first colour in the low byte and the pixel has it in the third, so the outer
    // bytes change places: 0x112233 becomes 0x332211.
    const uint32_t keyPixel = (key & 0xFF) << 16 | (key & 0xFF00) | (key >> 16 & 0xFF);
    std::vector<XRectangle> kept;
    for (int32_t y = 0; y < native.Image->Height(); ++y) {
      int32_t x = 0;
      // Skips key pixels, then collects a run of others as a rectangle one pixel high. With K for
      // the key, the row K K A A K A gives a run at 2 of width 2 and one at 5 of width 1.
      while (x < native.Image->Width()) {
        while (x < native.Image->Width() && native.Image->Pixel(x, y) == keyPixel)
          ++x;
        const int32_t start = x;
        while (x < native.Image->Width() && native.Image->Pixel(x, y) != keyPixel)
          ++x;
        // A row that ends in key pixels leaves an empty run at the right edge, which is dropped.
        if (x > start)
          kept.push_back(
              {static_cast<short>(start), static_cast<short>(y), static_cast<unsigned short>(x - start), 1});
      }
    }
    // Replaces the former shape as a whole, so the entire image is scanned even when only a part
    // was presented.
    XShapeCombineRectangles(fDisplay, native.XWindow, ShapeBounding, 0, 0, kept.data(),
                            static_cast<int>(kept.size()), ShapeSet, Unsorted);
  }

  void Restack() {
    // Each raise puts a window above its siblings, so the last one in the stack's order ends on
    // top.
    for (const HWND id : TWindowTable::Instance().Stack())
      if (const std::shared_ptr<TWindow> window = TWindowTable::Instance().Find(id))
        if (TX11Native* native = NativeOf(*window)) XRaiseWindow(fDisplay, native->XWindow);
  }

  HWND WindowOf(Window xwindow) const {
    const auto found = fWindows.find(xwindow);
    return found == fWindows.end() ? HWND{} : found->second;
  }

  void Translate(XEvent& event) {
    switch (event.type) {
      case Expose:
        // The lookup gives null for a window that has been forgotten, and its exposure is then
        // skipped. X reports a position and a size, while the rectangle wants edges.
        if (const std::shared_ptr<TWindow> window =
                TWindowTable::Instance().Find(WindowOf(event.xexpose.window)))
          PresentArea(*window, {event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                                event.xexpose.y + event.xexpose.height});
        break;
      case MotionNotify:
        InputMouseMove({event.xmotion.x_root, event.xmotion.y_root});
        break;
      case ButtonPress:
      case ButtonRelease:
        TranslateButton(event.xbutton);
        break;
      case KeyPress:
      case KeyRelease:
        TranslateKey(event.xkey);
        break;
      case ClientMessage:
        // The close is only posted as WM_CLOSE; the X window stays until its native part is
        // destroyed.
        if (static_cast<Atom>(event.xclient.data.l[0]) == fDeleteWindow)
          PostMessage(WindowOf(event.xclient.window), WM_CLOSE, 0, 0);
        break;
      case PropertyNotify:
        if (event.xproperty.window == DefaultRootWindow(fDisplay)) SetSystemDpi(ServerDpi(fDisplay));
        break;
      default:
        break;
    }
  }

  void TranslateButton(const XButtonEvent& button) {
    const bool down = button.type == ButtonPress;
    // Set before the button is passed on, because handling the press may lead to GrabPointer,
    // which needs this window.
    if (down) fPressed = button.window;
    // The button acts at the current pointer position, so a position that differs is reported as a
    // move first.
    if (CursorPos() != rtl::TPoint{button.x_root, button.y_root})
      InputMouseMove({button.x_root, button.y_root});
    switch (button.button) {
      case Button1:
        return InputButton(headless::TMouseButton::Left, down);
      case Button2:
        return InputButton(headless::TMouseButton::Middle, down);
      case Button3:
        return InputButton(headless::TMouseButton::Right, down);
      // X reports a wheel notch as a press and a release of button 4 or 5; counting only the press
      // gives one step for each notch.
      case Button4:
        if (down) InputWheel(WHEEL_DELTA);
        return;
      case Button5:
        if (down) InputWheel(-WHEEL_DELTA);
        return;
      default:
        return;
    }
  }

  void TranslateKey(XKeyEvent& key) {
    const bool down = key.type == KeyPress;
    char text[16];
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&key, text, sizeof text, &keysym, nullptr);
    // Index 0 is the key without modifiers: Shift+1 still yields XK_1 and so '1' as the virtual
    // key, while the text from XLookupString has the shifted character.
    const int32_t virtualKey = VirtualKeyOfKeysym(XLookupKeysym(&key, 0));
    // A key without a virtual key sends no key message, but its characters below are still
    // delivered.
    if (virtualKey != 0) InputKey(virtualKey, down);
    // Latin-1 bytes, as XLookupString gives them; control characters stay with WM_KEYDOWN.
    if (down)
      for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x20) InputChar(static_cast<unsigned char>(text[i]));
  }

  std::unique_ptr<TX11Display> fConnection;
  // Borrowed from fConnection, and declared after it because its initializer reads the handle from
  // there.
  Display* fDisplay;
  GC fGc;
  bool fShm = false;
  bool fShape = false;
  Atom fDeleteWindow;
  Atom fOpacity;
  // The window of the latest button press, kept after the release; 0 before the first press or
  // once that window is destroyed.
  Window fPressed = 0;
  std::unordered_map<Window, HWND> fWindows;
  std::unordered_map<unsigned int, Cursor> fCursors;
};

// Defined here because it needs the complete backend class. The image goes first, then Forget
// destroys the window.
TX11Native::~TX11Native() {
  Image.reset();
  Backend.Forget(XWindow);
}

}  // namespace

std::unique_ptr<TWindowBackend> OpenX11WindowBackend(const std::string& display) {
  std::unique_ptr<TX11Display> connection = TX11Display::Open(display);
  if (!connection) return nullptr;
  return std::make_unique<TX11WindowBackend>(std::move(connection));
}

}  // namespace vexo::win::detail
