// THtLabelElement, the "label" element: a click on it clicks its input, and hovering it shows
// the input hovered.
#pragma once

#include <cstdint>

#include "vexo/rtl/uitypes.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtLabelElement : public TElement {
  VEXO_CLASS_META(THtLabelElement, TElementClass)

 public:
  THtLabelElement();

  // The element whose id is "for", else the first "input" descendant; null when neither exists.
  TElement* Target() const;

  void StyleChanged() override;
  // The hover state is handed on as the pointer enters and moves.
  void DoMouseEnter(int32_t X, int32_t Y, rtl::TShiftState Shift) override;
  bool MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside) override;
  // A move anywhere hands the hover state on.
  rtl::TRectF OwnHitReach() override;
  // A release on the active label clicks a target the pointer is not over itself.
  void MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                 bool Outside) override;

 private:
  void ShareHover();
};

}  // namespace vexo
