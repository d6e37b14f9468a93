// THtRadioButton: an owner-drawn radio button whose caption is HTML: the glyph keeps its 16 pixels
// at every DPI, the caption's div of class "radio" matches :checked while checked.
#pragma once

#include <cstdint>

#include "vexo/controls/standard/html_toggle.h"
#include "vexo/vcl/buttons.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtRadioButton : public THtToggle<vcl::TRadioButton> {
  VEXO_CLASS(THtRadioButton)

 public:
  explicit THtRadioButton(vcl::TComponent* AOwner);

 protected:
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  // The style's radio element, or the classic frame without a style.
  void DrawItem(const vcl::TDrawItemStruct& Item) override;
  // CN_MEASUREITEM answers the control's size.
  void WndProc(vcl::TMessage& Message) override;
};

}  // namespace vexo
