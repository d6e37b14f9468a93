// The CSS classes by name only, for headers that need no more of them.
#pragma once

namespace vexo {

class TBaseElementStyle;
class TCSSAncestorFilter;
class TBaseHtImage;
class TBoxReflect;
class TCSSAnimation;
class TCSSKeyFrameList;
class TCSSKeyFrameMap;
class TCSSSection;
class TCSSSelector;
class TCSSSelectors;
class TCSSStyleMap;
class TCSSStyleSheet;
class TCSSWeightList;
class TElementBackground;
class TElementShadow;
class THtShadowCache;
class TTransform;

}  // namespace vexo
