// THtCheckBox: an owner-drawn check box whose caption is HTML: the glyph scales with the DPI, the
// caption's div of class "checkbox" matches :checked while checked.
#pragma once

#include <cstdint>

#include "vexo/controls/standard/html_toggle.h"
#include "vexo/vcl/buttons.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtCheckBox : public THtToggle<vcl::TCheckBox> {
  VEXO_CLASS(THtCheckBox)

 public:
  explicit THtCheckBox(vcl::TComponent* AOwner);
  // The caption's DPI follows a change; the scale factor grows by M / D.
  void ChangeScale(int32_t M, int32_t D, bool isDpiChange) override;

 protected:
  // The caption sees the point from its own corner.
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  // The scaled box at the left, vertically centred, drawn by the default canvas class.
  void DrawItem(const vcl::TDrawItemStruct& Item) override;
};

}  // namespace vexo
