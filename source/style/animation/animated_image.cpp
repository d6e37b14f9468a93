// The animated image.
#include "vexo/style/animation/animated_image.h"

namespace vexo {

// Two animated images count as the same property when both use the same routine to fetch the next
// frame.
VEXO_IMPLEMENT_CLASS(TAnimatedImage, TAbstractAnimation)

bool TAnimatedImage::SameProperty(const TAbstractAnimation& A) const {
  const auto* other = dynamic_cast<const TAnimatedImage*>(&A);
  return other && NextFrameProc.SameRoutine(other->NextFrameProc);
}

}  // namespace vexo
