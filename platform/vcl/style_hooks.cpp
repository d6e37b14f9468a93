#include "vexo/vcl/style_hooks.h"

#include <algorithm>
#include <utility>

#include "vexo/vcl/menu_item.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/win_control.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"

namespace vexo::vcl {
namespace {

using TRegistration = std::pair<rtl::TClass, const TStyleHookClass*>;

// The registrations, made on the UI thread.
std::vector<TRegistration>& Registrations() {
  static std::vector<TRegistration> registrations;
  return registrations;
}

// Element drawn by the style at R of Canvas, through a bitmap of R's size.
void DrawStyleElement(TCanvas& Canvas, TThemedScrollBar Element, const rtl::TRect& R) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  TBitmap part(R.Right - R.Left, R.Bottom - R.Top);
  StyleServices()->DrawElement(part.Bitmap32(), Element, {0, 0, part.Width(), part.Height()});
  Canvas.Draw(R.Left, R.Top, part);
}

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TStyleHook, rtl::TObject, TStyleHookClass)
VEXO_IMPLEMENT_CLASS_OF(TScrollingStyleHook, TStyleHook, TStyleHookClass)
VEXO_IMPLEMENT_CLASS_OF(TSysPopupStyleHook, TStyleHook, TStyleHookClass)

TStyleHook::~TStyleHook() = default;

bool TStyleHook::HandleMessage(TMessage&) {
  return false;
}

void TStyleManager::RegisterStyleHook(rtl::TClass ControlClass, const TStyleHookClass& Hook) {
  std::vector<TRegistration>& registrations = Registrations();
  std::erase_if(registrations, [&](const TRegistration& r) { return r.first == ControlClass; });
  registrations.emplace_back(ControlClass, &Hook);
}

void TStyleManager::UnRegisterStyleHook(rtl::TClass ControlClass, const TStyleHookClass& Hook) {
  std::erase(Registrations(), TRegistration{ControlClass, &Hook});
}

const TStyleHookClass* TStyleManager::StyleHookClassOf(rtl::TClass ControlClass) {
  for (rtl::TClass cls = ControlClass; cls; cls = cls->ClassParent())
    for (const TRegistration& r : Registrations())
      if (r.first == cls) return r.second;
  return nullptr;
}

TStyleHook* TStyleManager::ActiveHook(std::unique_ptr<TStyleHook>& Hook, rtl::TClass Key,
                                      TWinControl* Control) {
  const TStyleHookClass* hookClass =
      StyleServices()->StyleHandlesMessages() ? StyleHookClassOf(Key) : nullptr;
  if (!hookClass) {
    Hook.reset();
    return nullptr;
  }
  if (!Hook || Hook->ClassType() != hookClass) Hook.reset(hookClass->Create(Control));
  return Hook.get();
}

win::TScrollBarParts TScrollingStyleHook::VertParts() const {
  win::TScrollBarParts parts;
  if (Control()->HandleAllocated()) win::GetScrollBarParts(Control()->Handle(), win::SB_VERT, parts);
  return parts;
}

TThemedScrollBar TScrollingStyleHook::VertUpState() const {
  return VertSliderRect().Bottom > VertSliderRect().Top ? tsArrowBtnUpNormal : tsArrowBtnUpDisabled;
}

TThemedScrollBar TScrollingStyleHook::VertDownState() const {
  return VertSliderRect().Bottom > VertSliderRect().Top ? tsArrowBtnDownNormal : tsArrowBtnDownDisabled;
}

TThemedScrollBar TScrollingStyleHook::VertSliderState() const {
  return VertSliderRect().Bottom > VertSliderRect().Top ? tsThumbBtnVertNormal : tsThumbBtnVertDisabled;
}

bool TScrollingStyleHook::HandleMessage(TMessage& Message) {
  if (Message.Msg != win::WM_NCPAINT || !Control()->HandleAllocated()) return false;
  const win::HWND window = Control()->Handle();
  Message.Result =
      win::DefWindowProc(window, Message.Msg, static_cast<uintptr_t>(Message.WParam), Message.LParam);
  if (VertScrollRect().Right <= VertScrollRect().Left) return true;
  const win::TWindowBuffer buffer = win::GetWindowDC(window);
  if (!buffer.Bitmap) return true;
  TCanvas canvas;
  canvas.BindBitmap(*buffer.Bitmap, &buffer.Clip);
  canvas.Handle()->SetGraphicsMode(gdi::TGraphicsMode::Advanced);
  canvas.Handle()->SetWorldTransform(
      {1, 0, 0, 1, static_cast<float>(buffer.Origin.X), static_cast<float>(buffer.Origin.Y)});
  DrawVertScroll(canvas);
  canvas.SetHandle(nullptr);
  win::ReleaseDC(window, buffer);
  return true;
}

void TScrollingStyleHook::DrawVertScroll(TCanvas& Canvas) {
  const bool enabled = VertSliderState() != tsThumbBtnVertDisabled;
  DrawStyleElement(Canvas, enabled ? tsUpperTrackVertNormal : tsUpperTrackVertDisabled, VertTrackRect());
  if (enabled) DrawStyleElement(Canvas, VertSliderState(), VertSliderRect());
  DrawStyleElement(Canvas, VertUpState(), VertUpButtonRect());
  DrawStyleElement(Canvas, VertDownState(), VertDownButtonRect());
}

TMenuItem* TSysPopupStyleHook::MenuItem(int32_t Index) const {
  return Index >= 0 && static_cast<size_t>(Index) < fItems.size() ? fItems[static_cast<size_t>(Index)]
                                                                  : nullptr;
}

void TSysPopupStyleHook::DrawItem(TCanvas& Canvas, int32_t Index, const rtl::TRect& ItemRect,
                                  const String& ItemText, TSysPopupItemState State,
                                  TSysPopupItemStyle Style) {
  TMenuItem* item = MenuItem(Index);
  if (item && (fOwnerDraw || item->OnDrawItem)) {
    if (item->OnDrawItem) item->OnDrawItem(item, Canvas, ItemRect, State.Contains(isHot));
    return;
  }
  if (Style == isSeparator) {
    const int32_t middle = (ItemRect.Top + ItemRect.Bottom) / 2;
    Canvas.Brush().SetColor(clBtnShadow);
    Canvas.FillRect({ItemRect.Left + 1, middle, ItemRect.Right - 1, middle + 1});
    return;
  }
  if (State.Contains(isHot)) {
    Canvas.Brush().SetColor(clHighlight);
    Canvas.FillRect(ItemRect);
  }
  const TStyleFont font = State.Contains(isDisabled) ? sfPopupMenuItemTextDisabled
                          : State.Contains(isHot)    ? sfPopupMenuItemTextHot
                                                     : sfPopupMenuItemTextNormal;
  Canvas.Font().SetColor(StyleServices()->GetStyleFontColor(font));
  Canvas.Brush().SetStyle(bsClear);
  constexpr int32_t kTextLeft = 20;
  rtl::TRect text{ItemRect.Left + kTextLeft, ItemRect.Top, ItemRect.Right, ItemRect.Bottom};
  Canvas.TextRect(text, ItemText, DT_SINGLELINE | DT_VCENTER);
}

}  // namespace vexo::vcl
