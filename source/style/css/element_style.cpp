/*
 * Defines the class object that ties TBaseElementStyle to rtl::TObject.
 */
#include "vexo/style/css/element_style.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TBaseElementStyle, rtl::TObject, TElementStyleClass)

}  // namespace vexo
