// The document's form values: the pairs name=value of its form controls, refilled on every read,
// and written back to the controls line by line; and whether every control is valid.
#include "vexo/view/document/form_values.h"

#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/view/document/document.h"
#include "vexo/view/forms/base_input_element.h"

namespace vexo {
namespace {

// The first form control after From in document order; null when none.
TBaseInputElement* NextFormControl(const TElement& From) {
  for (TElement* e = From.NextElement(); e; e = e->NextElement())
    if (auto* control = dynamic_cast<TBaseInputElement*>(e)) return control;
  return nullptr;
}

// Sets the list's refilling flag for its lifetime, also when the refill raises.
class TRefilling {
 public:
  explicit TRefilling(TFormValuesList& List) : fList(List) { fList.SetRefilling(true); }
  ~TRefilling() { fList.SetRefilling(false); }
  TRefilling(const TRefilling&) = delete;
  TRefilling& operator=(const TRefilling&) = delete;

 private:
  TFormValuesList& fList;
};

}  // namespace

void TFormValuesList::Put(int32_t index, const String& s) {
  rtl::TStringList::Put(index, s);
  if (fRefilling || !fDocument) return;
  const String name = Names(index);
  // A line without a name would match every unnamed control.
  if (name.empty()) return;
  const String value = ValueFromIndex(index);
  for (TBaseInputElement* control = NextFormControl(*fDocument); control; control = NextFormControl(*control))
    if (rtl::AnsiSameText(control->GetAttribute(u"name"), name)) control->SetValue(value);
}

TFormValuesList* THtDocument::GetFormValues() {
  if (!fFormValues) fFormValues = std::make_unique<TFormValuesList>(this);
  TFormValuesList& list = *fFormValues;
  list.Clear();
  const TRefilling refilling(list);
  for (TBaseInputElement* control = NextFormControl(*this); control; control = NextFormControl(*control))
    if (const String name = control->GetAttribute(u"name"); !name.empty())
      list.Add(name + list.NameValueSeparator() + control->Value());
  return &list;
}

bool THtDocument::FormValid() {
  for (TBaseInputElement* control = NextFormControl(*this); control; control = NextFormControl(*control))
    if (control->CurrentPC().Contains(pcInvalid)) return false;
  return true;
}

}  // namespace vexo
