// TBaseInputElement, the element of a form control: a replaced element with a value, a disabled
// state and the text it shows. The controls override what they hold.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TBaseInputElement : public TElement {
  VEXO_CLASS_META(TBaseInputElement, TElementClass)

 public:
  TBaseInputElement();

  bool IsReplacedElement() override { return true; }

  // "" and nothing here.
  virtual String GetValue() { return String(); }
  virtual void SetValue(const String& /*Value*/) {}
  virtual bool GetDisabled() { return false; }
  virtual void SetDisabled(bool /*Value*/) {}
  // What the control shows for its value: the value itself here.
  virtual String GetDisplayValue() { return GetValue(); }

  String Value() { return GetValue(); }
  bool Disabled() { return GetDisabled(); }
  String DisplayValue() { return GetDisplayValue(); }
};

}  // namespace vexo
