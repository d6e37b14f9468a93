// The computed style classes by name only, for headers that need no more of them.
#pragma once

namespace vexo {

class TBaseElementStyle;

}  // namespace vexo
