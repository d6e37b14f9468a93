/*
 * Implements the class reference of the GDI pen, nothing more.
 */
#include "vexo/backends/gdi/pen.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPenGDI, THtPen, THtPenClass)

}  // namespace vexo
