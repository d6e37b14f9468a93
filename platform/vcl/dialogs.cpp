/*
 * Holds the class macros for the find, replace and color dialogs.
 */
#include "vexo/vcl/dialogs.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TFindDialog, TComponent)
VEXO_IMPLEMENT_CLASS(TReplaceDialog, TFindDialog)
VEXO_IMPLEMENT_CLASS(TColorDialog, TComponent)

}  // namespace vexo::vcl
