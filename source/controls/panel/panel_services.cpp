// The services the panel offers around its document that are not built yet: the clipboard and the
// markup popup menu do nothing.
#include "vexo/controls/panel/panel.h"

namespace vexo {

void THtPanel::CopySelectiontoClipboard() {}

void THtPanel::CopytoClipboard() {}

void THtPanel::PopupMenuPopup(rtl::TObject* Sender) {}

}  // namespace vexo
