/*
 * Gives element access to a node list: one lookup casts a slot's node, and the collector runs it
 * over the slots, leaving out those that yield null.
 */
#include "vexo/view/element/element_list.h"

#include "vexo/view/element/element.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TElementList, THtNodeList, THtObjectListClass)

TElement* TElementList::GetElement(int32_t Index) const {
  return AsElement(GetNode(Index));
}

std::vector<TElement*> TElementList::Elements() const {
  std::vector<TElement*> elements;
  elements.reserve(static_cast<size_t>(Count()));
  for (int32_t i = 0; i < Count(); ++i)
    if (TElement* e = GetElement(i)) elements.push_back(e);
  return elements;
}

}  // namespace vexo
