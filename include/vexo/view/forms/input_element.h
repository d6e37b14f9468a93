// TInputElement, the "input" element: a text input, or a check box, radio button or push button
// that the engine draws through the canvas and toggles by mouse.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/view/export.h"
#include "vexo/view/forms/base_input_element.h"

namespace vexo {

enum TInputType : uint8_t { itText, itCheck, itRadio, itButton };

class VEXO_VIEW_API TInputElement : public TBaseInputElement {
  VEXO_CLASS_META(TInputElement, TElementClass)

 public:
  TInputElement();

  TInputType InputType() const { return fInputType; }
  bool GetChecked() const { return Flags.Contains(efChecked); }
  // Sets efChecked and pcChecked; a radio button becoming checked unchecks the checked inputs of
  // the document with an equal "name". Then OnChange.
  void SetChecked(bool Value);
  bool Checked() const { return GetChecked(); }

  // Raises "change" on the element and restyles it; a text input keeps its value in "value"
  // (never a password's). The document repaints.
  void OnChange();
  // Raises "blur" on the element.
  void OnExit();

  // ---- Replaced slots.
  // The type is decided again from the lower-cased "type" at every attribute; "checked",
  // "disabled" and a numeric "size" act at once.
  void ParseAttribute(const String& Param, const String& Value) override;
  // Drawn inputs repaint the document.
  void StyleChanged() override;
  bool HasIntrinsicSize(float& Width, float& Height, bool& Proportional) override;
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  // Only buttons and radio buttons drawn as boxes paint a background.
  void FillBackground() override;
  // A text input is valid unless "required" and empty; a block-level button keeps its distance.
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;
  // On release: a check box toggles, a radio button becomes checked; nothing with "readonly".
  void DoMouseDown(int32_t X, int32_t Y, bool Down, bool& Ignore, rtl::TShiftState Shift) override;
  // A release over the enabled input that the press made active clicks it, then the element's own handling.
  void MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                 bool Outside) override;
  // Without a control: "true"/"false" for check boxes and radio buttons, else "value".
  String GetValue() override;
  void SetValue(const String& Value) override;
  bool GetDisabled() override { return fDisabled; }
  void SetDisabled(bool Value) override;

 private:
  // The checked state, the group mates unchecked; Notify raises "change" and asks for a repaint,
  // which the parser's "checked" must not: the tree is still being built.
  void ApplyChecked(bool Value, bool Notify);
  // Unchecks the other checked inputs of the document with this one's "name", in document order.
  void UncheckGroupMates(bool Notify);
  void DrawButtonFace(THtCanvas& G, const rtl::TRectF& R);
  void DrawPagedValue();
  bool IsPassword() const;
  void Repaint();

  TInputType fInputType = itText;
  bool fDisabled = false;
};

}  // namespace vexo
