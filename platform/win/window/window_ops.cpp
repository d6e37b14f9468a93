/*
 * Holds the geometry, hit testing, buffer and presenting steps on window records. Positions and
 * shown states are found by climbing from a child to its top-level window through TWindowTable,
 * hits by descending from the stack into the children. ClientAreaChanged refits the buffers, marks
 * them invalid, has the back-end place the window and then sends WM_SIZE. Pixels go out through
 * PresentArea, which clips them and asks DrawingOn before the back-end is called.
 */
#include "window_ops.h"

#include <algorithm>

#include "rect_math.h"
#include "vexo/gfx/pixels.h"
#include "vexo/win/messages.h"
#include "vexo/win/window.h"
#include "window_backend.h"
#include "window_table.h"

namespace vexo::win::detail {

intptr_t Deliver(const std::shared_ptr<TWindow>& window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam) {
  // A copy: the procedure may replace itself (SetWindowProc) while it runs.
  const TWndProc proc = window->Proc;
  if (!proc) return DefWindowProc(window->Id, message, wParam, lParam);
  return proc(window->Id, message, wParam, lParam);
}

rtl::TPoint ClientOriginOnScreen(const TWindow& window) {
  const rtl::TRect client = window.ClientArea();
  rtl::TPoint origin{window.Rect.Left + client.Left, window.Rect.Top + client.Top};
  // A child's Rect is relative to its parent's client area, so the parent's origin is added. With
  // that origin at X 101, a child at Left 10 with a 1-pixel border gets 10 + 1 + 101 = 112.
  if (window.IsChild())
    if (const std::shared_ptr<TWindow> parent = TWindowTable::Instance().Find(window.Parent)) {
      const rtl::TPoint parentOrigin = ClientOriginOnScreen(*parent);
      origin.X += parentOrigin.X;
      origin.Y += parentOrigin.Y;
    }
  return origin;
}

rtl::TRect WindowRectOnScreen(const TWindow& window) {
  const rtl::TRect client = window.ClientArea();
  const rtl::TPoint origin = ClientOriginOnScreen(window);
  // Takes off the client offset that ClientOriginOnScreen put in, which leaves the window's own
  // corner.
  const int32_t left = origin.X - client.Left;
  const int32_t top = origin.Y - client.Top;
  return {left, top, left + window.WidthOnScreen(), top + window.HeightOnScreen()};
}

bool ShownOnScreen(const TWindow& window) {
  if (!window.Visible) return false;
  if (!window.IsChild()) return true;
  const std::shared_ptr<TWindow> parent = TWindowTable::Instance().Find(window.Parent);
  // A child whose parent is no longer in the table counts as hidden.
  return parent && ShownOnScreen(*parent);
}

bool DrawingOn(const TWindow& window) {
  if (!window.Redraw) return false;
  if (!window.IsChild()) return true;
  const std::shared_ptr<TWindow> parent = TWindowTable::Instance().Find(window.Parent);
  return parent && DrawingOn(*parent);
}

int32_t ClampSide(int32_t side) {
  return std::clamp(side, 0, 32767);
}

void FitBuffers(TWindow& window) {
  const rtl::TRect client = window.ClientArea();
  auto fitted = std::make_unique<gfx::TBitmap32>(Width(client), Height(client));
  std::unique_ptr<gfx::TBitmap32> frame;
  if (window.HasFrame())
    frame = std::make_unique<gfx::TBitmap32>(window.WidthOnScreen(), window.HeightOnScreen());
  if (window.Client && !window.Client->Empty() && !fitted->Empty()) {
    // Going from 100x50 to 80x70 keeps 80x50 pixels.
    const rtl::TRect kept{0, 0, std::min(window.Client->Width(), fitted->Width()),
                          std::min(window.Client->Height(), fitted->Height())};
    gfx::CopyRect(*fitted, kept, *window.Client, kept);
  }
  window.Client = std::move(fitted);
  window.Frame = std::move(frame);
}

void ClientAreaChanged(const std::shared_ptr<TWindow>& window) {
  FitBuffers(*window);
  // Old invalid areas may reach past the new size, so the whole new client area replaces them.
  window->Invalid.Clear();
  window->Invalid.Add({0, 0, window->Client->Width(), window->Client->Height()}, true);
  window->FrameDirty = window->HasFrame();
  Backend().Place(*window);
  // Sent last, so that a procedure that draws at once finds the new buffers and the placed window.
  Deliver(window, WM_SIZE, SIZE_RESTORED, MakeLong(window->Client->Width(), window->Client->Height()));
}

void PresentArea(TWindow& window, const rtl::TRect& area) {
  const rtl::TRect shown = Intersect(area, {0, 0, window.WidthOnScreen(), window.HeightOnScreen()});
  // Presents counts only what is handed to the back-end, so these cases leave it alone.
  if (IsEmpty(shown) || !DrawingOn(window)) return;
  ++window.Presents;
  Backend().Present(window, shown);
}

void PresentClientArea(TWindow& window, const rtl::TRect& area) {
  const rtl::TRect client = window.ClientArea();
  // Cut at the client edge, so the area cannot spill onto border or bars. With a 1-pixel border
  // {0, 0, 10, 10} becomes {1, 1, 11, 11}.
  PresentArea(window, Intersect(Offset(area, client.Left, client.Top), client));
}

namespace {

// The deepest shown, enabled window at `point` (in the coordinates `window.Rect` is in).
HWND DeepestAt(const TWindow& window, rtl::TPoint point) {
  // A hidden or disabled window drops out with its whole subtree, and the caller goes on to the
  // sibling below.
  if (!window.Visible || (window.Style & WS_DISABLED) || !Contains(window.Rect, point)) return HWND{};
  const rtl::TRect client = window.ClientArea();
  const rtl::TPoint inClient{point.X - window.Rect.Left - client.Left,
                             point.Y - window.Rect.Top - client.Top};
  // A point on the border or a bar skips the children and hits this window. Children are tried
  // from the back, where the topmost is.
  if (Contains({0, 0, Width(client), Height(client)}, inClient)) {
    const TWindowTable& table = TWindowTable::Instance();
    for (auto it = window.Children.rbegin(); it != window.Children.rend(); ++it)
      if (const std::shared_ptr<TWindow> child = table.Find(*it))
        if (const HWND hit = DeepestAt(*child, inClient); hit != HWND{}) return hit;
  }
  return window.Id;
}

}  // namespace

HWND WindowAtPoint(const rtl::TPoint& screen) {
  const TWindowTable& table = TWindowTable::Instance();
  // A copy, so the table's mutex is free for the Find calls of the descent.
  const std::vector<HWND> stack = table.Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (const std::shared_ptr<TWindow> window = table.Find(*it);
        window && !(window->ExStyle & WS_EX_TRANSPARENT))
      if (const HWND hit = DeepestAt(*window, screen); hit != HWND{}) return hit;
  return HWND{};
}

std::shared_ptr<TWindow> TopLevelOf(std::shared_ptr<TWindow> window) {
  // Ends with null when a parent on the way is gone.
  while (window && window->IsChild())
    window = TWindowTable::Instance().Find(window->Parent);
  return window;
}

}  // namespace vexo::win::detail
