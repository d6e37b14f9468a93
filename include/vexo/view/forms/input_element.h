// TInputElement, the "input" element: a text input, or a check box, radio button or push button
// that the engine draws through the canvas and toggles by mouse.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/view/export.h"
#include "vexo/view/forms/base_input_element.h"
#include "vexo/view/forms/hosted_control.h"

namespace vexo {

enum TInputType : uint8_t { itText, itCheck, itRadio, itButton };

class VEXO_VIEW_API TInputElement : public TBaseInputElement {
  VEXO_CLASS_META(TInputElement, TElementClass)

 public:
  TInputElement();

  TInputType InputType() const { return fInputType; }
  // The edit box or date picker of a text input shown by a host control; null before layout made
  // it, and for drawn inputs, paged documents and hosts in design mode.
  vcl::TWinControl* Control() const { return fControl.Get(); }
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
  // A text input makes its control first; its first box sits on the edit box's text line.
  void CalcBoxes(TFlow* Flow) override;
  // The control follows the content box on the host and the element's visibility.
  void BeforeDocumentPaint() override;
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  // Only buttons and radio buttons drawn as boxes paint a background.
  void FillBackground() override;
  // A text input is valid unless "required" and empty; a block-level button keeps its distance.
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;
  // The control's font follows the style, with its background and border known.
  void FinishStyle() override;
  // On release: a check box toggles, a radio button becomes checked; nothing with "readonly".
  void DoMouseDown(int32_t X, int32_t Y, bool Down, bool& Ignore, rtl::TShiftState Shift) override;
  // A release over the enabled input that the press made active clicks it, then the element's own handling.
  void MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                 bool Outside) override;
  // The edit box's text, the picker's date as a short date; without a control "true"/"false" for
  // check boxes and radio buttons, else "value".
  String GetValue() override;
  // A date input raises rtl::EConvertError for a text that is no date, changing nothing.
  void SetValue(const String& Value) override;
  // Through the control's Enabled for a text input that has one; setting repaints.
  bool GetDisabled() override;
  void SetDisabled(bool Value) override;

  // Once, for a text input shown by a host control that is not designing, in a document not paged.
  void CreateEdit();
  // The control's font from the element's style, and an edit box's colour and frame.
  void CheckFont();

 private:
  // The checked state, the group mates unchecked; Notify raises "change" and asks for a repaint,
  // which the parser's "checked" must not: the tree is still being built.
  void ApplyChecked(bool Value, bool Notify);
  // Unchecks the other checked inputs of the document with this one's "name", in document order.
  void UncheckGroupMates(bool Notify);
  void DrawButtonFace(THtCanvas& G, const rtl::TRectF& R);
  // The value where the edit box would stand, masked for a password.
  void DrawValue();
  bool IsPassword() const;
  void Repaint();

  void SetUpEdit(vcl::TEdit& Edit);
  void SetUpDatePicker(vcl::TDateTimePicker& Picker);

  TInputType fInputType = itText;
  bool fDisabled = false;
  // The surface's scale at the last paint, which the control's pixels are in.
  float fSurfaceScale = 1;
  THostedControl fControl;
};

}  // namespace vexo
