// The services the panel offers around its document that are not built yet: the markup popup menu
// does nothing.
#include "vexo/controls/panel/panel.h"

namespace vexo {

void THtPanel::PopupMenuPopup(rtl::TObject* Sender) {}

}  // namespace vexo
