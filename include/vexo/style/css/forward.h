// The CSS classes by name only, for headers that need no more of them.
#pragma once

namespace vexo {

class TBaseElementStyle;
class TBaseHtImage;
class TBoxReflect;
class TCSSSection;
class TCSSSelector;
class TCSSStyleSheet;
class TElementBackground;
class TElementShadow;
class THtShadowCache;
class TTransform;

}  // namespace vexo
