// The table classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class TTableCell;
class TTableElement;
class TTableRow;

}  // namespace vexo
