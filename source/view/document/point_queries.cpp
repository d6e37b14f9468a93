// The document's point queries. They read the line blocks under a point, which hit testing finds;
// until the element tree answers hit tests, no element is under any point.
#include "vexo/core/tree/node_list.h"
#include "vexo/view/document/document.h"

namespace vexo {

TElement* THtDocument::GetElementAt(int32_t /*X*/, int32_t /*Y*/, const String& /*ATag*/,
                                    const String& /*AStyleClass*/) {
  return nullptr;
}

rtl::TRefPtr<IHtNodeList> THtDocument::ElementsFromPoint(float /*x*/, float /*y*/) {
  return rtl::TRefPtr<IHtNodeList>(new THtNodeList(false, true));
}

void THtDocument::GetNearestElement(int32_t /*x*/, int32_t /*y*/, TElement*& E, int32_t& CharPos) {
  E = nullptr;
  CharPos = 0;
}

}  // namespace vexo
