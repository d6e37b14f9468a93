// The value types of a computed style by name only, for headers that need no more of them.
#pragma once

namespace vexo {

class TBaseHtImage;
class TBoxReflect;
class TCSSAnimation;
class TCSSTransition;
class TElementBackground;
class TElementClip;
class TElementShadow;
class THtBorder;
struct TElementOutline;
class THtShadowCache;
class TTransform;
struct TGradient;
struct TMeasure;

}  // namespace vexo
