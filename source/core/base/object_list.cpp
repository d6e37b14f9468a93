#include "vexo/core/base/object_list.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtObjectList, rtl::TList, THtObjectListClass)

THtObjectList::~THtObjectList() {
  THtObjectList::Clear();
}

void THtObjectList::Clear() {
  if (fOwnsObjects) {
    for (int32_t i = 0; i < Count(); ++i) {
      // Emptied before the free, so neither a destructor that looks for its entry nor a
      // removal notification sees a freed object.
      auto* item = static_cast<rtl::TObject*>(List()[i]);
      List()[i] = nullptr;
      delete item;
    }
  }
  rtl::TList::Clear();
}

}  // namespace vexo
