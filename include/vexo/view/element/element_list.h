// TElementList, the children list of an element: a node list whose items are elements.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/core/tree/node_list.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// An element's children: owning, not counted, keeping each child's NodeIndex current. A list that
// does not own its elements only refers to elements listed elsewhere (a table's rows), and leaves
// their indexes to their parents' lists.
class VEXO_VIEW_API TElementList : public THtNodeList {
  VEXO_CLASS_META(TElementList, THtObjectListClass)

 public:
  explicit TElementList(bool AOwnsObjects = true) : THtNodeList(AOwnsObjects, false) {
    if (AOwnsObjects) KeepChildIndexes();
  }

  // The child at Index as an element; null when it is none. rtl::EListError outside the list.
  TElement* GetElement(int32_t Index) const;
  // The items that are elements, in order.
  std::vector<TElement*> Elements() const;
};

}  // namespace vexo
