// THtObjectList, a pointer list that may own its objects, and the plain THtPointerList.
#pragma once

#include "vexo/core/base/forward.h"
#include "vexo/core/export.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/object.h"

namespace vexo {

// Class reference of THtObjectList and its descendants; Create(AOwnsObjects) makes an instance of
// the referenced class. A descendant declares VEXO_CLASS_META(Self, THtObjectListClass) and
// defines VEXO_IMPLEMENT_CLASS_OF(Self, Parent, THtObjectListClass).
using THtObjectListClass = rtl::TClassOf<THtObjectList, bool>;

// Items are rtl::TObject pointers. An owning list frees them in Clear and on destruction;
// removing a single item (Delete, Remove, Extract) never frees it.
class VEXO_CORE_API THtObjectList : public rtl::TList {
  VEXO_CLASS_META(THtObjectList, THtObjectListClass)

 public:
  explicit THtObjectList(bool AOwnsObjects) : fOwnsObjects(AOwnsObjects) {}
  ~THtObjectList() override;

  // An owning list frees its items in index order first; the storage is released.
  void Clear() override;

  bool OwnsObjects() const { return fOwnsObjects; }
  void SetOwnsObjects(bool Value) { fOwnsObjects = Value; }

 protected:
  bool fOwnsObjects;
};

class VEXO_CORE_API THtPointerList : public rtl::TList {};

}  // namespace vexo
