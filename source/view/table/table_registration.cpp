// The table's published properties, described once for the script bridge and the XML object
// writer.
#include "vexo/rtl/typeregistry.h"
#include "vexo/view/table/table_element.h"
#include "view/initialization.h"

namespace vexo::detail {

void RegisterTableProperties() {
  rtl::RegisterClassInfo<TTableElement, TElement>(u"TTableElement")
      .Property(u"SortColumn", &TTableElement::SortColumn, &TTableElement::SetSortColumn);
}

}  // namespace vexo::detail
