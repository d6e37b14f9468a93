// The animation base classes.
#include "vexo/style/animation/abstract_animation.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TAbstractAnimation, rtl::TObject)
VEXO_IMPLEMENT_CLASS(TAnimatedProperty, TAbstractAnimation)

}  // namespace vexo
