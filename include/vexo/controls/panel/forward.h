// The viewer panel by name only.
#pragma once

#include <cstdint>

namespace vexo {

enum THtScrollbar : uint8_t { hsbNone, hsbAlways, hsbAuto };
class THtPanel;
class THtScrollingStyleHook;

}  // namespace vexo
