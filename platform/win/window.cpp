/*
 * Creates, changes, queries and destroys windows, which are shared records in TWindowTable found
 * by handle. Functions that read or change a window first ask Own for its record and return a
 * neutral value when they get none, while IsWindow asks Find. Changes go into the record first and
 * then to the back-end, which reads them from there. Delivered messages run window procedures that
 * may destroy windows, so code after a Deliver looks its handles up again, and held shared
 * pointers keep the records alive meanwhile.
 */
#include "vexo/win/window.h"

#include <algorithm>

#include "vexo/win/messages.h"
#include "vexo/win/system.h"
#include "window/input_router.h"
#include "window/rect_math.h"
#include "window/ui_thread.h"
#include "window/window_backend.h"
#include "window/window_ops.h"
#include "window/window_table.h"

namespace vexo::win {
namespace {

using detail::TWindow;
using detail::TWindowTable;

std::shared_ptr<TWindow> NewWindowRecord(const TCreateWindow& params) {
  auto window = std::make_shared<TWindow>();
  window->Thread = std::this_thread::get_id();
  window->Queue = detail::ThisUiThread().Queue;
  window->ExStyle = params.ExStyle;
  window->Style = params.Style;
  window->ClassStyle = params.ClassStyle;
  window->Parent = params.Parent;
  window->Owner = params.Owner;
  window->Proc = params.WndProc;
  window->Caption = params.Caption;
  // Rect holds edges, not a size: X = 10 with a clamped width of 100 gives a right edge of 110.
  window->Rect = {params.X, params.Y, params.X + detail::ClampSide(params.W),
                  params.Y + detail::ClampSide(params.H)};
  window->Visible = (params.Style & WS_VISIBLE) != 0;
  window->TopMost = (params.ExStyle & WS_EX_TOPMOST) != 0;
  window->Bars[0].Present = (params.Style & WS_HSCROLL) != 0;
  window->Bars[1].Present = (params.Style & WS_VSCROLL) != 0;
  // Must come before the next line, which reads the size of the Client buffer. The whole client
  // area then starts out invalid, so the first paint covers it.
  detail::FitBuffers(*window);
  window->Invalid.Add({0, 0, window->Client->Width(), window->Client->Height()}, true);
  window->FrameDirty = window->HasFrame();
  return window;
}

// Tears down a window and its descendants, the parent hearing WM_DESTROY before its children. The
// caller has already unlinked the top window from its parent.
void DestroyTree(const std::shared_ptr<TWindow>& window) {
  detail::Deliver(window, WM_DESTROY, 0, 0);
  // Walks a copy, because a child's handler may call DestroyWindow and so alter Children. Find
  // skips a child that was already destroyed that way.
  for (const HWND child : std::vector<HWND>(window->Children))
    if (const std::shared_ptr<TWindow> record = TWindowTable::Instance().Find(child)) DestroyTree(record);
  detail::ForgetWindow(window->Id);
  detail::TUiThread& thread = detail::ThisUiThread();
  // Timers, caret and queued messages that name the window go before its table entry does, so none
  // is left with a dead handle.
  std::erase_if(thread.Timers, [&](const detail::TTimer& t) { return t.Window == window->Id; });
  if (thread.Caret.Window == window->Id) thread.Caret = detail::TCaret{};
  window->Queue->DropWindow(window->Id);
  TWindowTable::Instance().Erase(window->Id);
  window->Native.reset();
}

// To the top of its siblings, or of its band of top-level windows.
void RaiseWindow(TWindow& window) {
  if (!window.IsChild()) {
    TWindowTable::Instance().Raise(window.Id);
  } else if (const std::shared_ptr<TWindow> parent = TWindowTable::Instance().Find(window.Parent)) {
    // The end of Children is the top: composition draws the list in order, later children over
    // earlier ones.
    std::erase(parent->Children, window.Id);
    parent->Children.push_back(window.Id);
  }
}

}  // namespace

HWND CreateWindowEx(const TCreateWindow& params) {
  detail::ChooseBackendIfIdle();
  std::shared_ptr<TWindow> parent;
  if (params.Parent != HWND{}) {
    // Checked before a record is made, so a refused parent leaves nothing to undo.
    parent = TWindowTable::Instance().Own(params.Parent);
    if (!parent) return HWND{};
  }
  std::shared_ptr<TWindow> window = NewWindowRecord(params);
  // The record enters the table and its parent's list before WM_CREATE, so the handler can already
  // use the handle.
  const HWND hwnd = TWindowTable::Instance().Insert(window);
  if (parent) parent->Children.push_back(hwnd);
  window->Native = detail::Backend().Create(*window);
  detail::Backend().Place(*window);
  // A result of -1 refuses the creation. DestroyWindow then undoes the steps above, and the window
  // gets WM_DESTROY.
  if (detail::Deliver(window, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return HWND{};
  }
  // The WM_CREATE handler may have destroyed the parent, so it is looked up again before it is
  // notified.
  if (parent && TWindowTable::Instance().Find(parent->Id))
    detail::Deliver(parent, WM_PARENTNOTIFY, WM_CREATE, static_cast<intptr_t>(hwnd));
  // Either handler may have destroyed the new window; the caller then gets a null handle, not a
  // stale one.
  return IsWindow(hwnd) ? hwnd : HWND{};
}

bool DestroyWindow(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  if (const std::shared_ptr<TWindow> parent = TWindowTable::Instance().Find(window->Parent)) {
    std::erase(parent->Children, hwnd);
    if (window->Visible) {
      const rtl::TRect uncovered = window->Rect;
      // A child's Rect is in its parent's client coordinates, so it needs only clipping: a child
      // from 90 to 130 in a client 100 wide invalidates 90 to 100.
      parent->Invalid.Add(
          detail::Intersect(uncovered, {0, 0, parent->Client->Width(), parent->Client->Height()}), true);
    }
  }
  DestroyTree(window);
  return true;
}

bool IsWindow(HWND hwnd) {
  return TWindowTable::Instance().Find(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  return window ? window->Parent : HWND{};
}

uint32_t GetWindowStyle(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return 0;
  // Visible is the current state and the bit in Style only the one asked for at creation, so the
  // bit is replaced. GetWindowExStyle does the same with TopMost.
  return (window->Style & ~uint32_t{WS_VISIBLE}) | (window->Visible ? uint32_t{WS_VISIBLE} : 0u);
}

uint32_t GetWindowExStyle(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return 0;
  return (window->ExStyle & ~uint32_t{WS_EX_TOPMOST}) | (window->TopMost ? uint32_t{WS_EX_TOPMOST} : 0u);
}

bool HasChildWindows(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  return window && !window->Children.empty();
}

std::vector<HWND> ChildWindows(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  // Returns a copy, so the caller may destroy children while walking it.
  return window ? window->Children : std::vector<HWND>{};
}

bool SetWindowText(HWND hwnd, const String& text) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  window->Caption = text;
  detail::Backend().Place(*window);
  return true;
}

HWND ApplicationWindow() {
  thread_local HWND application{};
  // True on the thread's first call and again after its window was destroyed; a new one is made in
  // both cases.
  if (!IsWindow(application)) {
    TCreateWindow params;
    params.ExStyle = WS_EX_TOOLWINDOW;
    params.Style = WS_POPUP;
    application = CreateWindowEx(params);
  }
  return application;
}

TBackendKind WindowBackend() {
  return detail::Backend().Kind();
}

int32_t GetDpiForWindow(HWND hwnd) {
  return TWindowTable::Instance().Own(hwnd) ? GetSystemDpi() : 0;
}

bool ShowWindow(HWND hwnd, int32_t command) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  const bool was = window->Visible;
  window->Visible = command != SW_HIDE;
  if (was != window->Visible) detail::Backend().Place(*window);
  if (!window->Visible) {
    const HWND focus = detail::FocusHolder();
    // Climbs from the focus holder through its parents, so hiding a window also clears a focus
    // held by any of its descendants.
    for (std::shared_ptr<TWindow> w = TWindowTable::Instance().Find(focus); w;
         w = TWindowTable::Instance().Find(w->Parent))
      if (w->Id == hwnd) detail::SetFocusHolder(HWND{});
  } else if (command == SW_SHOW && !window->IsChild() && !(window->ExStyle & WS_EX_NOACTIVATE)) {
    // Only SW_SHOW activates, and only a top-level window without WS_EX_NOACTIVATE. Other commands
    // show without activating.
    detail::Activate(hwnd);
  }
  return was;
}

bool IsWindowVisible(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  return window && detail::ShownOnScreen(*window);
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  if (!(flags & SWP_NOZORDER)) {
    // Set before the raise, so that the raise works with the new flag. A child never becomes
    // topmost.
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
      window->TopMost = insertAfter == HWND_TOPMOST && !window->IsChild();
    if (insertAfter != HWND_BOTTOM) RaiseWindow(*window);
  }
  rtl::TRect rect = window->Rect;
  // Moving keeps the size: 10..110 moved to x = 50 is shifted by 40 to 50..150. A new size is then
  // measured from the moved corner.
  if (!(flags & SWP_NOMOVE)) rect = detail::Offset(rect, x - rect.Left, y - rect.Top);
  if (!(flags & SWP_NOSIZE))
    rect = {rect.Left, rect.Top, rect.Left + detail::ClampSide(cx), rect.Top + detail::ClampSide(cy)};
  const bool resized =
      detail::Width(rect) != window->WidthOnScreen() || detail::Height(rect) != window->HeightOnScreen();
  if (flags & SWP_SHOWWINDOW) window->Visible = true;
  if (flags & SWP_HIDEWINDOW) window->Visible = false;
  if (resized) {
    // ClientAreaChanged works on the record with its new Rect, so the old one is kept to be put
    // back if it throws.
    const rtl::TRect old = window->Rect;
    window->Rect = rect;
    try {
      detail::ClientAreaChanged(window);
    } catch (...) {
      window->Rect = old;
      throw;
    }
  } else {
    window->Rect = rect;
    detail::Backend().Place(*window);
  }
  return true;
}

bool GetWindowRect(HWND hwnd, rtl::TRect& rect) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  rect = detail::WindowRectOnScreen(*window);
  return true;
}

bool GetClientRect(HWND hwnd, rtl::TRect& rect) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  const rtl::TRect client = window->ClientArea();
  // The client's own origin is the zero point, so only the size is taken from ClientArea.
  rect = {0, 0, detail::Width(client), detail::Height(client)};
  return true;
}

bool ClientToScreen(HWND hwnd, rtl::TPoint& point) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  const rtl::TPoint origin = detail::ClientOriginOnScreen(*window);
  point = {point.X + origin.X, point.Y + origin.Y};
  return true;
}

bool ScreenToClient(HWND hwnd, rtl::TPoint& point) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  const rtl::TPoint origin = detail::ClientOriginOnScreen(*window);
  point = {point.X - origin.X, point.Y - origin.Y};
  return true;
}

TWndProc SetWindowProc(HWND hwnd, TWndProc proc) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return {};
  // After the swap proc holds the previous procedure, which the caller can pass on to
  // CallWindowProc.
  std::swap(window->Proc, proc);
  return proc;
}

intptr_t CallWindowProc(const TWndProc& proc, HWND hwnd, uint32_t message, uintptr_t wParam,
                        intptr_t lParam) {
  if (!TWindowTable::Instance().Own(hwnd)) return 0;
  // An empty procedure means default handling, so the result of SetWindowProc can be passed in
  // unchecked.
  return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

bool SetLayeredWindowAttributes(HWND hwnd, uint32_t key, uint8_t alpha, uint32_t flags) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window || !(window->ExStyle & WS_EX_LAYERED)) return false;
  // Each call replaces both settings: without LWA_ALPHA the window is opaque again, and without
  // LWA_COLORKEY it loses its key.
  window->Alpha = (flags & LWA_ALPHA) ? alpha : 255;
  window->ColorKey = (flags & LWA_COLORKEY) ? std::optional<uint32_t>(key & 0xFFFFFF) : std::nullopt;
  detail::Backend().SetOpacity(*window);
  detail::PresentArea(*window, {0, 0, window->WidthOnScreen(), window->HeightOnScreen()});
  return true;
}

}  // namespace vexo::win
