#include "vexo/view/layout/line_block.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtLineBlock, THtTextRun, THtTextRunClass)
VEXO_IMPLEMENT_CLASS_OF(THtLineBlocks, THtObjectList, THtObjectListClass)

}  // namespace vexo
