// The controls' image sources by name only.
#pragma once

namespace vexo {

class TWinShellIcons;
class TWinShellLargeIcons;
class TWinDialogIcons;
class THtImageListSource;

}  // namespace vexo
