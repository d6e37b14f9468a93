// TTextAreaElement, the "textarea" element: a memo over the host control, sized by "cols" and
// "rows", holding the element's text.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/view/export.h"
#include "vexo/view/forms/base_input_element.h"
#include "vexo/view/forms/hosted_control.h"

namespace vexo {

class VEXO_VIEW_API TTextAreaElement : public TBaseInputElement {
  VEXO_CLASS_META(TTextAreaElement, TElementClass)

 public:
  TTextAreaElement();

  // The memo; null before layout made it, and without a host or while designing.
  vcl::TMemo* Control() const;

  // The user changed the text: "change" runs on the element.
  void OnChange();

  // ---- Replaced slots.
  // The memo's size, unscaled, 2 pixels taller; without a memo the size "cols" and "rows" ask for.
  bool HasIntrinsicSize(float& Width, float& Height, bool& Proportional) override;
  // Without a widget (printing, no host window) the text is drawn line by line, clipped to the
  // box, inside a thin frame unless the style gives a border.
  void FinishStyle() override;
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  // The memo follows the element on the host, shown while it is visible and not transparent.
  void BeforeDocumentPaint() override;
  void CalcBoxes(TFlow* Flow) override;
  void Focus() override;
  // Through the memo: "" and nothing without one.
  String GetValue() override;
  void SetValue(const String& Value) override;
  bool GetDisabled() override;
  void SetDisabled(bool Value) override;

  // Once, with a host control that is not designing.
  void CreateControl();

 private:
  THostedControl fControl;
};

}  // namespace vexo
