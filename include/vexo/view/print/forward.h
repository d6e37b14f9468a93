// The paging and printing types by name only, for headers that hold them by pointer.
#pragma once

namespace vexo {

struct THtTextRec;

}  // namespace vexo
