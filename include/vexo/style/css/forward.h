// The CSS classes by name only, for headers that need no more of them.
#pragma once

namespace vexo {

class TBaseElementStyle;
class TCSSSection;
class TCSSSelector;
class TCSSStyleSheet;

}  // namespace vexo
