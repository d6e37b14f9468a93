// The view library's one initialization routine.
//
// It runs when the library is loaded, after the core library's: the GDI+-shaped canvas becomes the
// default canvas class unless one was set, the tag registry gets the built-in element classes, and
// the mouse event's published properties are described. Calling it again does nothing. FinalizeView runs when
// the library is unloaded.
#pragma once

#include "vexo/view/export.h"

namespace vexo {

VEXO_VIEW_API void InitializeView();
VEXO_VIEW_API void FinalizeView();

}  // namespace vexo
