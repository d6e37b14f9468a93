// The panel's hint windows by name only.
#pragma once

namespace vexo {

class THtBalloonHint;
class THtFloatForm;
class THtFloatWindow;
class THtNotifyWindow;

}  // namespace vexo
