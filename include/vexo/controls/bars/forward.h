// The bars whose texts are HTML, by name only.
#pragma once

namespace vexo {

class THtTabSet;
class THtStatusPanel;
class THtStatusBar;

}  // namespace vexo
