// Ungrouping a grouped table's column.
#include "vexo/view/table/table_element.h"

namespace vexo {

void TTableElement::Ungroup(const String& /*ColName*/, int32_t /*NewIndex*/) {}

}  // namespace vexo
