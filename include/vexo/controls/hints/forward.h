// The panel's hint windows by name only.
#pragma once

namespace vexo {

class THtBalloonHint;
class THtFloatWindow;
class THtNotifyWindow;

}  // namespace vexo
