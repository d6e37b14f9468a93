// TOverflowData, the scrolling state of an element while it shows element scroll bars; owned by
// the element.
#pragma once

#include "vexo/rtl/object.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TOverflowData : public rtl::TObject {};

}  // namespace vexo
