// TFormValuesList, the document's form values as lines name=value: the document refills it from its
// form controls, and a line the host writes into it sets the value of the controls of that name.
#pragma once

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TFormValuesList : public rtl::TStringList {
 public:
  // Bound to ADocument, which owns the list.
  explicit TFormValuesList(THtDocument* ADocument) : fDocument(ADocument) {}

  THtDocument* Document() const { return fDocument; }
  // Set while the document refills the list: lines stored then write nothing back.
  bool Refilling() const { return fRefilling; }
  void SetRefilling(bool Value) { fRefilling = Value; }

  // Stores the line; unless refilling, every form control whose "name" equals the line's name,
  // ignoring case, takes the line's value. SetValue(name, "") deletes the line instead and so writes
  // nothing back.
  void Put(int32_t index, const String& s) override;

 private:
  THtDocument* fDocument;  // not owned
  bool fRefilling = false;
};

}  // namespace vexo
