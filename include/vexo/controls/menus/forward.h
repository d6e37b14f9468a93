// The menus whose items are HTML, by name only.
#pragma once

namespace vexo {

class THtPopupMenu;
class THtPopupStyleHook;

}  // namespace vexo
