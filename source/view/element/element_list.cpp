#include "vexo/view/element/element_list.h"

#include "vexo/view/element/element.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TElementList, THtNodeList, THtObjectListClass)

TElement* TElementList::GetElement(int32_t Index) const {
  return dynamic_cast<TElement*>(GetNode(Index));
}

}  // namespace vexo
