/*
 * Defines the class object that ties THtBitmap to rtl::TObject.
 */
#include "vexo/style/draw/bitmap.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtBitmap, rtl::TObject, THtBitmapClass)

}  // namespace vexo
