// The process-wide tag registry: which element class each parsed tag becomes. Other libraries
// register their element classes at start-up; look-ups may come from any thread.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// Registers ElementClass for the ASCII-lower-cased Tag, replacing an earlier entry. "*" names the
// class of every unregistered tag, "" that of text nodes. The registry is made with the built-in
// classes first, so a registration made before start-up still wins over them.
VEXO_VIEW_API void HtRegisterElementClass(const String& Tag, const TElementClass* ElementClass);

// The class for Tag: the text class for "", else the entry of the lower-cased tag, else the "*"
// class, else TElement.
VEXO_VIEW_API const TElementClass* HtGetElementClass(const String& Tag);

}  // namespace vexo
