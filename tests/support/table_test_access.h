// What sorting sets on a table, set by tests until sorting exists.
#pragma once

#include "vexo/view/table/table_element.h"

namespace vexo {

class TTableTestAccess {
 public:
  static void SetRowsReordered(TTableElement& Table) { Table.RowsReordered = true; }
};

}  // namespace vexo
