// The element's questions to its document's animation list, each asked under the animation lock.
#include "vexo/style/animation/animated_float.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo {

void TElement::DeleteAllAnimations() {
  if (Document) Document->DeleteElementAnimations(this);
}

rtl::Variant TElement::GetTargetValueforProperty(const TMeasure* Prop) {
  rtl::Variant target = rtl::Variant::Null();
  if (!Document) return target;
  Document->AnyAnimation([&](const TAbstractAnimation& A) {
    if (!A.IsProperty(Prop)) return false;
    target = A.TargetValue();
    return true;
  });
  return target;
}

// Only this element's animations count: another element's tween of the same setter routine must
// not make an unchanged value start a transition here.
bool TElement::HasAnimationsOnProperty(const void* Prop, const TFloatSetter& Setter) {
  if (!Document) return false;
  return Document->AnyAnimation([&](const TAbstractAnimation& A) {
    if (A.Element != this) return false;
    if (A.IsProperty(Prop)) return true;
    const auto* tween = dynamic_cast<const TAnimatedFloat*>(&A);
    return Setter && tween && tween->Setter.SameRoutine(Setter);
  });
}

}  // namespace vexo
