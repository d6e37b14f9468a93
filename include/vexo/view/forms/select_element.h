// TSelectElement, the "select" element: a drop-down combo box, or with a "size" an owner-drawn list
// box whose items are small HTML documents, over the host control; its value is its selection.
#pragma once

#include <cstdint>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"
#include "vexo/view/forms/base_input_element.h"
#include "vexo/view/forms/hosted_control.h"

namespace vexo {

class TInternalListBox;

class VEXO_VIEW_API TSelectElement : public TBaseInputElement {
  VEXO_CLASS_META(TSelectElement, TElementClass)

 public:
  TSelectElement();

  // The combo box or list box; null before layout made it, and without a host or while designing.
  vcl::TWinControl* Control() const { return fControl.Get(); }
  // True without a "size" attribute, from the last CreateControl.
  bool ComboMode() const { return fComboMode; }
  // The options' "value"s, each with its option as object.
  const rtl::TStringList& Values() const { return fValues; }
  // The options' inner HTML, which the list box renders.
  const rtl::TStringList& DisplayTexts() const { return fDisplayTexts; }
  // The option with "selected" when parsed (the last such), -1 for none.
  int32_t SelectedIndex() const { return fSelectedIndex; }
  // The widest option text at scale 1, whole pixels.
  float DefaultWidth() const { return fDefaultWidth; }

  // Appends an item: s is its HTML; the control's items too once it exists.
  void AddString(const String& s);
  // A list box selects its last item; nothing in combo mode.
  void ScrolltoBottom();

  // The control changed: "change", the style, and the options' "selected" follow the selection.
  void OnChange();

  // ---- Replaced slots.
  // The direct "option" children become the items; options inside other elements are not read.
  void AfterParse() override;
  // The items follow the new children, in the control too.
  void SetInnerHTML(const String& Value) override;
  bool HasIntrinsicSize(float& Width, float& Height, bool& Proportional) override;
  // Printing has no control: the display value is drawn in the content box.
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  void BeforeDocumentPaint() override;
  void CalcBoxes(TFlow* Flow) override;
  // The default width from the options, the list box's frame from the style.
  void FinishStyle() override;
  void Focus() override;
  // Combo: the selected value, else the shown text. List: the selected values joined by ","
  // (multi-select), or the selected value, else its item. "" without a control or selection.
  String GetValue() override;
  // Combo mode selects the option whose value equals Value, none when absent.
  void SetValue(const String& Value) override;
  bool GetDisabled() override;
  void SetDisabled(bool Value) override;
  // The text of the option selected when parsed; "" when none.
  String GetDisplayValue() override;

  void CreateControl();
  void LoadItemstoControl();
  void CalcDefaultWidth();
  // With an auto CSS width, the control is as wide as the widest option and room for its button.
  void UpdateControlWidth();

 private:
  // The option's text as shown in a combo box or print: tags dropped, entities decoded.
  static String OptionText(const String& Html);
  TInternalListBox* ListBox() const;
  vcl::TComboBox* ComboBox() const;
  float SurfaceScale() const;
  // The combo box or list box on Host, placed over the content box, with its items.
  void MakeControl(vcl::TWinControl& Host, const TElementStyle& Style);
  vcl::TWinControl* MakeComboBox(vcl::TWinControl& Host);
  vcl::TWinControl* MakeListBox(vcl::TWinControl& Host);
  // A single frame unless the style draws a border or "border" is "0".
  void FrameListBox();
  // The control's font, in step with the element's; and the content height follows the control.
  void FollowControl();
  // With multi-select every selected item's option is marked; else the option with value Value.
  void MarkSelectedOptions(const String& Value);

  THostedControl fControl;
  bool fComboMode = true;
  rtl::TStringList fValues;
  rtl::TStringList fDisplayTexts;
  // The display texts as plain text, for the combo box, the default width and print.
  rtl::TStringList fPlainTexts;
  int32_t fSelectedIndex = -1;
  float fDefaultWidth = 0;
};

}  // namespace vexo
