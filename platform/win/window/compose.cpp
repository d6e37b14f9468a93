/*
 * Builds one picture of a window by copying its frame, then its client buffer, then its visible
 * children over that, recursively. Each level narrows the limit to the client area, so a child
 * cannot cover its parent's frame or reach outside its parent.
 */
#include "compose.h"

#include "rect_math.h"
#include "vexo/gfx/pixels.h"
#include "window_table.h"

namespace vexo::win::detail {
namespace {

// Draws the window with its top-left at `at` in `target`, inside `limit`.
void ComposeInto(gfx::TBitmap32& target, const TWindow& window, rtl::TPoint at, const rtl::TRect& limit) {
  const auto copy = [&](const gfx::TBitmap32& source, const rtl::TRect& to) {
    const rtl::TRect shown = Intersect(to, limit);
    if (IsEmpty(shown)) return;
    // Turns the visible part back into source coordinates: a source placed at x = 10 and clipped
    // to start at 25 is read from its column 15.
    const rtl::TRect from = Offset(shown, -to.Left, -to.Top);
    gfx::CopyRect(target, shown, source, from);
  };
  if (window.Frame)
    copy(*window.Frame, {at.X, at.Y, at.X + window.Frame->Width(), at.Y + window.Frame->Height()});
  const rtl::TRect client = Offset(window.ClientArea(), at.X, at.Y);
  copy(*window.Client, client);
  const rtl::TRect childLimit = Intersect(client, limit);
  const TWindowTable& table = TWindowTable::Instance();
  for (const HWND id : window.Children) {
    const std::shared_ptr<TWindow> child = table.Find(id);
    if (!child || !child->Visible) continue;
    ComposeInto(target, *child, {client.Left + child->Rect.Left, client.Top + child->Rect.Top}, childLimit);
  }
}

}  // namespace

std::unique_ptr<gfx::TBitmap32> ComposeWindow(const TWindow& window) {
  auto image = std::make_unique<gfx::TBitmap32>(window.WidthOnScreen(), window.HeightOnScreen());
  ComposeInto(*image, window, {0, 0}, {0, 0, image->Width(), image->Height()});
  return image;
}

}  // namespace vexo::win::detail
