// The keyframe animation of an element's style: its frames are read once from the document's
// sheet, an element animation steps its clock, and every style computation applies the frame the
// clock is at over the declared style.
#include <memory>

#include "element_style_steps.h"
#include "vexo/style/animation/animated_element.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

// Reads the frames and has the document step the clock. An unknown name reads no frames; the
// next computation's element animation is then dropped as the same one.
void StartKeyframeAnimation(TElement& E, TCSSAnimation& A, const TCSSStyleSheet* Styles) {
  if (Styles) Styles->GetAnimationSteps(A.Name, A.Steps);
  auto driver = std::make_unique<TAnimatedElement>();
  driver->Element = &E;
  E.Document->AddAnimation(std::move(driver));
}

}  // namespace

void ApplyKeyframeAnimation(TElement& E, TCSSStyleSheet* Styles) {
  TBaseElementStyle& S = *E.BaseStyle();
  if (S.Animation && !S.Animation->Present) S.Animation.reset();
  TCSSAnimation* animation = S.Animation.get();
  if (!animation || animation->IterationCount <= 0) return;
  if (animation->Steps.empty()) StartKeyframeAnimation(E, *animation, Styles);
  if (animation->Time <= 0 || !Styles) return;
  TCSSWeightList& frame = E.Document->ElementWeights();
  frame.Clear();
  Styles->GetAnimationSelectors(animation->Name, animation->TimePassed * 100.0 / animation->Time, frame);
  S.ApplyValue(frame);
}

}  // namespace vexo
