/*
 * Paints a window's vertical scroll bar in the active style and keeps the table from control class
 * to hook factory. On WM_NCPAINT the hook lets the default window procedure paint first, then asks
 * the window layer for the parts of the bar and draws track, thumb and arrows over it through
 * StyleServices(). The table has its own lock, and a lookup climbs the ancestors of a class until
 * one has a factory.
 */
#include "vexo/vcl/style_hooks.h"

#include <map>
#include <mutex>
#include <utility>

#include "vexo/vcl/win_control.h"
#include "vexo/win/messages.h"
#include "vexo/win/scroll_bars.h"

namespace vexo::vcl {
namespace {

struct THookRegistry {
  std::mutex Lock;
  std::map<rtl::TClass, TStyleHookFactory> Factories;
};

THookRegistry& HookRegistry() {
  static THookRegistry registry;
  return registry;
}

// Without a window the parts stay as constructed; asking Handle() unchecked would create the
// window as a side effect.
win::TScrollBarParts VerticalParts(TWinControl* Control) {
  win::TScrollBarParts parts;
  if (Control->HandleAllocated()) win::GetScrollBarParts(Control->Handle(), win::SB_VERT, parts);
  return parts;
}

bool IsEmpty(const rtl::TRect& R) {
  return R.Right <= R.Left || R.Bottom <= R.Top;
}

// The state of a part: its normal element moved by the state's place (normal, hot, pressed,
// disabled).
TThemedScrollBar InState(TThemedScrollBar Normal, bool Pressed, bool Disabled) {
  // Disabled wins over pressed: with both set the result is Normal + 3. The hot place, Normal + 1,
  // is not chosen here.
  return static_cast<TThemedScrollBar>(Normal + (Disabled ? 3 : Pressed ? 2 : 0));
}

}  // namespace

TStyleHook::~TStyleHook() = default;

rtl::TRect TScrollingStyleHook::VertScrollRect() const {
  return VerticalParts(Control()).Bar;
}

rtl::TRect TScrollingStyleHook::VertUpButtonRect() const {
  return VerticalParts(Control()).FirstArrow;
}

rtl::TRect TScrollingStyleHook::VertDownButtonRect() const {
  return VerticalParts(Control()).SecondArrow;
}

rtl::TRect TScrollingStyleHook::VertSliderRect() const {
  return VerticalParts(Control()).Thumb;
}

TThemedScrollBar TScrollingStyleHook::VertUpState() const {
  // An empty thumb is taken as nothing to scroll, which shows the arrow disabled.
  return InState(tsArrowBtnUpNormal, false, IsEmpty(VertSliderRect()));
}

TThemedScrollBar TScrollingStyleHook::VertDownState() const {
  return InState(tsArrowBtnDownNormal, false, IsEmpty(VertSliderRect()));
}

TThemedScrollBar TScrollingStyleHook::VertSliderState() const {
  return InState(tsThumbBtnVertNormal, VerticalParts(Control()).Tracking, false);
}

bool TScrollingStyleHook::HandleMessage(TMessage& Message) {
  if (Message.Msg != win::WM_NCPAINT || !Control()->HandleAllocated()) return false;
  const win::HWND window = Control()->Handle();
  // The default painting must come first, or it would cover the styled bar.
  Message.Result =
      win::DefWindowProc(window, Message.Msg, static_cast<uintptr_t>(Message.WParam), Message.LParam);
  const win::TWindowBuffer dc = win::GetWindowDC(window);
  if (!dc.Bitmap) return true;
  const rtl::TRect bar = VertScrollRect();
  if (bar.Right - bar.Left >= 1 && bar.Bottom - bar.Top >= 1) DrawVertScroll(dc);
  win::ReleaseDC(window, dc);
  return true;
}

void TScrollingStyleHook::DrawVertScroll(const win::TWindowBuffer& DC) {
  const rtl::TRect bar = VertScrollRect();
  // DC.Origin carries the corner of the bar from window coordinates to its place in the bitmap.
  PaintVertScroll(*DC.Bitmap, {bar.Left + DC.Origin.X, bar.Top + DC.Origin.Y});
}

void TScrollingStyleHook::PaintVertScroll(gfx::TBitmap32& Target, rtl::TPoint Origin) const {
  const std::shared_ptr<const TCustomStyleServices> style = StyleServices();
  const win::TScrollBarParts parts = VerticalParts(Control());
  const auto place = [&](const rtl::TRect& R) {
    // With the bar at (180, 0) and Origin (5, 7), dx is -175 and dy is 7, so a thumb at (180, 20)
    // is drawn at (5, 27).
    const int32_t dx = Origin.X - parts.Bar.Left, dy = Origin.Y - parts.Bar.Top;
    return rtl::TRect{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
  };
  style->DrawElement(Target, tsUpperTrackVertNormal, place(parts.Bar));
  if (!IsEmpty(parts.Thumb)) style->DrawElement(Target, VertSliderState(), place(parts.Thumb));
  style->DrawElement(Target, VertUpState(), place(parts.FirstArrow));
  style->DrawElement(Target, VertDownState(), place(parts.SecondArrow));
}

void RegisterStyleHook(rtl::TClass ControlClass, TStyleHookFactory Factory) {
  THookRegistry& registry = HookRegistry();
  std::lock_guard lock(registry.Lock);
  // A second registration for the same class replaces the first.
  registry.Factories[ControlClass] = std::move(Factory);
}

void UnRegisterStyleHook(rtl::TClass ControlClass) {
  THookRegistry& registry = HookRegistry();
  std::lock_guard lock(registry.Lock);
  registry.Factories.erase(ControlClass);
}

TStyleHookFactory StyleHookFactoryOf(rtl::TClass ControlClass) {
  THookRegistry& registry = HookRegistry();
  std::lock_guard lock(registry.Lock);
  // The nearest registered ancestor decides. The factory is returned as a copy, so the caller runs
  // it after the lock is released.
  for (rtl::TClass cls = ControlClass; cls; cls = cls->ClassParent())
    if (const auto found = registry.Factories.find(cls); found != registry.Factories.end())
      return found->second;
  return {};
}

}  // namespace vexo::vcl
