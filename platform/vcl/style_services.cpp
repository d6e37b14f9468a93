#include "vexo/vcl/style_services.h"

#include <mutex>
#include <utility>

#include "vexo/vcl/graphics.h"

namespace vexo::vcl {
namespace {

class TSystemStyleServices final : public TCustomStyleServices {
 public:
  bool Enabled() const override { return false; }
  bool IsSystemStyle() const override { return true; }
  uint32_t GetSystemColor(uint32_t) const override { return uint32_t(clNone); }
};

struct TActiveStyle {
  std::mutex Lock;
  std::shared_ptr<const TCustomStyleServices> Style;
};

TActiveStyle& ActiveStyle() {
  static TActiveStyle active{{}, std::make_shared<TSystemStyleServices>()};
  return active;
}

}  // namespace

TCustomStyleServices::~TCustomStyleServices() = default;

void TCustomStyleServices::DrawElement(gfx::TBitmap32&, TThemedButton, const rtl::TRect&) const {}

void TCustomStyleServices::DrawElement(gfx::TBitmap32&, TThemedScrollBar, const rtl::TRect&) const {}

TThemedButton ThemedButtonOf(bool CheckBox, bool Checked, bool Pressed, bool Hot, bool Disabled) {
  return ThemedButtonOf(CheckBox ? TThemedButtonKind::CheckBox : TThemedButtonKind::PushButton, Checked,
                        Pressed, Hot, Disabled);
}

TThemedButton ThemedButtonOf(TThemedButtonKind Kind, bool Checked, bool Pressed, bool Hot, bool Disabled) {
  // Each kind lists its four states in the order normal, hot, pressed, disabled.
  const int state = Disabled ? 3 : Pressed ? 2 : Hot ? 1 : 0;
  int first = tbPushButtonNormal;
  if (Kind == TThemedButtonKind::CheckBox)
    first = Checked ? tbCheckBoxCheckedNormal : tbCheckBoxUncheckedNormal;
  if (Kind == TThemedButtonKind::RadioButton)
    first = Checked ? tbRadioButtonCheckedNormal : tbRadioButtonUncheckedNormal;
  return static_cast<TThemedButton>(first + state);
}

std::shared_ptr<const TCustomStyleServices> StyleServices() {
  TActiveStyle& active = ActiveStyle();
  std::lock_guard lock(active.Lock);
  return active.Style;
}

void SetStyleServices(std::shared_ptr<const TCustomStyleServices> Style) {
  if (!Style) Style = std::make_shared<TSystemStyleServices>();
  TActiveStyle& active = ActiveStyle();
  std::lock_guard lock(active.Lock);
  // The previous style goes with Style, after the lock is let go.
  active.Style.swap(Style);
}

TColor TCustomStyleServices::GetStyleFontColor(TStyleFont Font) const {
  switch (Font) {
    case sfPopupMenuItemTextHot:
      return clHighlightText;
    case sfPopupMenuItemTextDisabled:
      return clBtnShadow;
    case sfPopupMenuItemTextNormal:
      break;
  }
  return clMenuText;
}

}  // namespace vexo::vcl
