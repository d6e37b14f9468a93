/*
 * Tracks which parts of a window need painting, hands out its bitmaps for drawing, and presents
 * the result. InvalidateRect and RedrawWindow add to the invalid region; WM_PAINT is then
 * delivered by the message loop or at once by UpdateWindow, and its handler draws between
 * BeginPaint and EndPaint. GetDC and ReleaseDC bracket drawing outside WM_PAINT in the same way.
 * Code that touches client pixels lifts the caret first and lowers it before presenting, so the
 * two calls must stay paired. ScrollWindowEx moves pixels and the invalid region together and
 * reports what it uncovered.
 */
#include "vexo/win/paint.h"

#include <cstring>

#include "vexo/gfx/pixels.h"
#include "vexo/win/messages.h"
#include "window/caret_blink.h"
#include "window/rect_math.h"
#include "window/window_backend.h"
#include "window/window_ops.h"
#include "window/window_table.h"

namespace vexo::win {
namespace {

using detail::TWindow;
using detail::TWindowTable;

rtl::TRect ClientBounds(const TWindow& window) {
  return {0, 0, window.Client->Width(), window.Client->Height()};
}

void InvalidateTree(TWindow& window, const rtl::TRect* rect, bool erase, bool children) {
  const rtl::TRect client = ClientBounds(window);
  // No rectangle means the whole client area; a given one is cut to it, so the region gains
  // nothing outside the window.
  window.Invalid.Add(rect ? detail::Intersect(*rect, client) : client, erase);
  if (!children) return;
  for (const HWND id : window.Children)
    if (const std::shared_ptr<TWindow> child = TWindowTable::Instance().Find(id))
      InvalidateTree(*child, nullptr, erase, true);
}

void UpdateTree(const std::shared_ptr<TWindow>& window, bool children) {
  UpdateWindow(window->Id);
  if (!children) return;
  // Iterates over a copy, because paint handlers run in between and may create or destroy
  // children; a child gone by then is not found and is skipped.
  for (const HWND id : std::vector<HWND>(window->Children))
    if (const std::shared_ptr<TWindow> child = TWindowTable::Instance().Find(id)) UpdateTree(child, true);
}

// The bounds of what `area` holds outside `moved` (both inside `area`'s axes).
rtl::TRect Uncovered(const rtl::TRect& area, const rtl::TRect& moved, int32_t dx, int32_t dy) {
  if (detail::IsEmpty(moved)) return area;
  // One strip for each direction moved, joined to their bounds. For an area 0,0,100,50 and dy 10,
  // moved starts at 10 and the strip is 0,0,100,10. With dx 5 as well, the second strip 0,0,5,50
  // joins it and the bounds grow to the whole area.
  rtl::TRect strip;
  if (dy > 0) strip = detail::Union(strip, {area.Left, area.Top, area.Right, moved.Top});
  if (dy < 0) strip = detail::Union(strip, {area.Left, moved.Bottom, area.Right, area.Bottom});
  if (dx > 0) strip = detail::Union(strip, {area.Left, area.Top, moved.Left, area.Bottom});
  if (dx < 0) strip = detail::Union(strip, {moved.Right, area.Top, area.Right, area.Bottom});
  return strip;
}

// Moves the pixels of `moved`'s source, `moved` shifted back by (dx, dy), onto `moved`, in place:
// rows are taken in the order that reads each before it is written.
void MovePixels(gfx::TBitmap32& bitmap, const rtl::TRect& moved, int32_t dx, int32_t dy) {
  const size_t bytes = static_cast<size_t>(detail::Width(moved)) * sizeof(gfx::TRGBA);
  const auto moveRow = [&](int32_t y) {
    // The memmove matters when dy is 0: source and target then share a row and may overlap.
    std::memmove(bitmap.ScanLine(y) + moved.Left, bitmap.ScanLine(y - dy) + moved.Left - dx, bytes);
  };
  if (dy > 0) {
    for (int32_t y = moved.Bottom - 1; y >= moved.Top; --y)
      moveRow(y);
  } else {
    for (int32_t y = moved.Top; y < moved.Bottom; ++y)
      moveRow(y);
  }
}

void MoveChildren(TWindow& window, const rtl::TRect* scroll, int32_t dx, int32_t dy) {
  for (const HWND id : window.Children) {
    const std::shared_ptr<TWindow> child = TWindowTable::Instance().Find(id);
    // Without a scroll rectangle every child moves; with one, each child that touches it moves as
    // a whole, even if part of it lies outside.
    if (!child || (scroll && detail::IsEmpty(detail::Intersect(child->Rect, *scroll)))) continue;
    child->Rect = detail::Offset(child->Rect, dx, dy);
    detail::Backend().Place(*child);
  }
}

}  // namespace

bool InvalidateRect(HWND hwnd, const rtl::TRect* rect, bool erase) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  InvalidateTree(*window, rect, erase, false);
  return true;
}

bool GetUpdateRect(HWND hwnd, rtl::TRect* rect) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  const rtl::TRect update = window && !window->Invalid.Empty()
                                ? detail::Intersect(window->Invalid.Bounds(), ClientBounds(*window))
                                : rtl::TRect{};
  // The rectangle is optional: with null the call just tells whether anything is to be painted.
  // The region itself is left as it is.
  if (rect) *rect = update;
  return !detail::IsEmpty(update);
}

bool UpdateWindow(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  // A window that cannot be drawn now is no failure: its frame flag and region stay set, so it is
  // painted once it can be.
  if (!detail::ShownOnScreen(*window) || !detail::DrawingOn(*window)) return true;
  if (window->FrameDirty) detail::Deliver(window, WM_NCPAINT, 1, 0);
  // Tested after the frame was delivered, so what that handler invalidated or validated counts.
  if (!window->Invalid.Empty()) detail::Deliver(window, WM_PAINT, 0, 0);
  return true;
}

bool RedrawWindow(HWND hwnd, const rtl::TRect* rect, uint32_t flags) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  const bool children = (flags & RDW_ALLCHILDREN) != 0;
  // Invalidation comes before the update, so a call with both flags paints the new region at once.
  if (flags & RDW_INVALIDATE) InvalidateTree(*window, rect, (flags & RDW_ERASE) != 0, children);
  if (flags & RDW_UPDATENOW) UpdateTree(window, children);
  return true;
}

bool BeginPaint(HWND hwnd, TPaintStruct& paint) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  if (window->FrameDirty) detail::Deliver(window, WM_NCPAINT, 1, 0);
  const rtl::TRect update = detail::Intersect(window->Invalid.Bounds(), ClientBounds(*window));
  const bool erase = window->Invalid.Erase();
  // Bounds and erase flag are read first, then the region is cleared before any client drawing.
  // What the erase or paint handler invalidates from here on is kept for the next WM_PAINT and not
  // lost.
  window->Invalid.Clear();
  detail::LiftCaret(hwnd);
  paint = TPaintStruct{{window->Client.get(), {0, 0}, update}, update, false};
  if (erase && !detail::IsEmpty(update))
    paint.fErase = detail::Deliver(window, WM_ERASEBKGND, reinterpret_cast<uintptr_t>(&paint.Buffer), 0) == 0;
  return true;
}

bool EndPaint(HWND hwnd, const TPaintStruct& paint) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  // The caret goes back before presenting, so that the area reaches the screen with it in place.
  detail::LowerCaret(hwnd);
  detail::PresentClientArea(*window, paint.rcPaint);
  return true;
}

TWindowBuffer GetDC(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return {};
  detail::LiftCaret(hwnd);
  return {window->Client.get(), {0, 0}, ClientBounds(*window)};
}

TWindowBuffer GetWindowDC(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return {};
  // A window without a frame bitmap gets its client buffer instead; ReleaseDC tells the two apart
  // by the bitmap pointer, so the caret lifted by GetDC is lowered again.
  if (!window->Frame) return GetDC(hwnd);
  return {window->Frame.get(), {0, 0}, {0, 0, window->Frame->Width(), window->Frame->Height()}};
}

bool ReleaseDC(HWND hwnd, const TWindowBuffer& buffer) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  if (buffer.Bitmap == window->Client.get()) {
    detail::LowerCaret(hwnd);
    detail::PresentClientArea(*window, buffer.Clip);
  } else if (buffer.Bitmap && buffer.Bitmap == window->Frame.get()) {
    detail::PresentArea(*window, buffer.Clip);
  }
  return true;
}

rtl::TRect ScrollWindowEx(HWND hwnd, int32_t dx, int32_t dy, const rtl::TRect* scroll, const rtl::TRect* clip,
                          uint32_t flags) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return {};
  const rtl::TRect client = ClientBounds(*window);
  const rtl::TRect scrolled = scroll ? detail::Intersect(*scroll, client) : client;
  // Pixels are both read from and written to this area alone, so nothing outside scroll or clip
  // changes.
  const rtl::TRect area = detail::Intersect(scrolled, clip ? detail::Intersect(*clip, client) : client);
  rtl::TRect uncovered;
  if (!detail::IsEmpty(area) && (dx != 0 || dy != 0)) {
    // The part of the area that receives old pixels. For a client area of 200 by 100 and dy -20
    // this is 0,0,200,80, its source is 0,20,200,100, and 0,80,200,100 is uncovered. A shift as
    // large as the area leaves it empty, and everything is uncovered.
    const rtl::TRect moved = detail::Intersect(detail::Offset(area, dx, dy), area);
    detail::LiftCaret(hwnd);
    // Pixels that are to be painted anew need not move: a run of scrolls before a paint stays cheap.
    if (!detail::IsEmpty(moved) && !window->Invalid.Covers(detail::Offset(moved, -dx, -dy))) {
      MovePixels(*window->Client, moved, dx, dy);
      if (detail::DrawingOn(*window))
        detail::Backend().ScrollArea(*window, detail::Offset(moved, -dx, -dy), dx, dy);
    }
    detail::LowerCaret(hwnd);
    // Regions still to be painted travel with their pixels; otherwise stale pixels would land in a
    // place that counts as valid.
    window->Invalid.Scroll(area, dx, dy);
    uncovered = Uncovered(area, moved, dx, dy);
    // Without SW_INVALIDATE the uncovered area still shows old pixels, and the caller must repaint
    // it from the returned bounds.
    if (flags & SW_INVALIDATE) window->Invalid.Add(uncovered, (flags & SW_ERASE) != 0);
  }
  if (flags & SW_SCROLLCHILDREN) MoveChildren(*window, scroll, dx, dy);
  return uncovered;
}

std::unique_ptr<gfx::TBitmap32> CaptureWindow(HWND hwnd) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  return window ? detail::Backend().Capture(*window) : nullptr;
}

bool PresentClient(HWND hwnd, const gfx::TBitmap32& bitmap) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Own(hwnd);
  if (!window) return false;
  const rtl::TRect shared = detail::Intersect(ClientBounds(*window), {0, 0, bitmap.Width(), bitmap.Height()});
  // No overlap, as with an empty client area, counts as success.
  if (detail::IsEmpty(shared)) return true;
  detail::LiftCaret(hwnd);
  // Copied one to one from the top left corner; a bitmap of another size is cut, not scaled, and
  // client pixels beyond it stay.
  gfx::CopyRect(*window->Client, shared, bitmap, shared);
  detail::LowerCaret(hwnd);
  detail::PresentClientArea(*window, shared);
  return true;
}

HWND WindowFromBuffer(const gfx::TBitmap32* bitmap) {
  if (!bitmap) return HWND{};
  // Compares client bitmaps by address, so a buffer from GetWindowDC that holds a frame bitmap
  // gives a null handle.
  for (const std::shared_ptr<TWindow>& window : TWindowTable::Instance().All())
    if (window->Client.get() == bitmap) return window->Id;
  return HWND{};
}

}  // namespace vexo::win
