// The keyframe animation of an element.
#include "vexo/style/animation/animated_element.h"

#include "vexo/style/values/css_animation.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TAnimatedElement, TAbstractAnimation)

bool TAnimatedElement::NextStep(int32_t StepTime) {
  TCSSAnimation* animation = RunningAnimation();
  return animation && animation->Step(StepTime);
}

bool TAnimatedElement::Same(const TAbstractAnimation& A) const {
  const auto* other = dynamic_cast<const TAnimatedElement*>(&A);
  return other && other->Element == Element;
}

// The style is read anew on every call: a style pass may replace or free the animation between
// steps (under the document's animation lock).
TCSSAnimation* TAnimatedElement::RunningAnimation() const {
  const auto* node = dynamic_cast<const TStyledHTMLNode*>(Element);
  const TBaseElementStyle* style = node ? node->BaseStyle() : nullptr;
  TCSSAnimation* animation = style ? style->Animation.get() : nullptr;
  return animation && animation->Present && animation->IterationCount > 0 ? animation : nullptr;
}

}  // namespace vexo
