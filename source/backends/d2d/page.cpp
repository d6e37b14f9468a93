#include "vexo/backends/d2d/page.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPageDX, THtPageMeta, THtPageClass)

}  // namespace vexo
