// CSS transitions: after a drawn element is restyled, each animatable value that changed moves
// from its old value to the new one under the property's declared transition, as a tween in the
// document's animation list.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "vexo/style/animation/animated_color.h"
#include "vexo/style/animation/animated_float.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

// A tween of a measure writes its fValue, whose address is the measure's: the animation of a
// measure is found by the measure's address.
static_assert(std::is_standard_layout_v<TMeasure> && offsetof(TMeasure, fValue) == 0,
              "a measure's value comes first");

namespace {

// The setter keeps M's address, so M must stay where it is for as long as a tween holds the
// setter.
TFloatSetter MeasureSetter(TMeasure& M) {
  return TFloatSetter::Make<&TMeasure::SetValue>(&M);
}

// Prop is an offset of a box positioned relatively before and now: the box slides without a layout.
bool SlidesRelativeBox(const TElementStyle& S, const float* Prop) {
  if (S.Position() != epRelative || !S.Old || S.Old->Position() != epRelative) return false;
  // Prop is told apart by address, not by value, so it must point into S itself; a pointer into
  // the old style or to a copy would match none of the four.
  return Prop == &S.Left.fValue || Prop == &S.Top.fValue || Prop == &S.Right.fValue ||
         Prop == &S.Bottom.fValue;
}

}  // namespace

// The entry declared for PropName, else one made from "all", else null. The list keeps ownership
// of what is returned.
TCSSTransition* TElementStyle::TransitionFor(const String& PropName) {
  if (!Transitions) return nullptr;
  int32_t at;
  if (Transitions->Find(PropName, at)) return static_cast<TCSSTransition*>(Transitions->Objects(at));
  if (!Transitions->Find(u"all", at)) return nullptr;
  const auto& all = *static_cast<const TCSSTransition*>(Transitions->Objects(at));
  // Each property gets its own copy because the entry also records where that property last headed
  // (Float, Color); sharing the "all" entry would let one property overwrite another's target. The
  // copy is filed under PropName, so the next call finds it directly.
  auto own = std::make_unique<TCSSTransition>();
  own->Time = all.Time;
  own->Timing = all.Timing;
  own->Delay = all.Delay;
  Transitions->AddObject(PropName, own.get());
  // The list holds the pointer by now, so the local owner lets go of it without deleting.
  return own.release();
}

// A delay of -1 stands for none declared with this transition, and the style's TransitionDelay
// applies; a delay of 0 is a real value and stays 0.
int32_t TElementStyle::DelayOf(const TCSSTransition& Transition) const {
  return Transition.Delay == -1 ? TransitionDelay : Transition.Delay;
}

// Prop already holds the new value and OldProp the one before the restyle. Returns 1 when a tween
// was handed to the document and 0 when none was. Without a transition for the property the new
// value simply stands.
int32_t TElementStyle::SetFloat(float* Prop, float OldProp, const String& PropName, TFloatSetter Setter,
                                bool ANeedRecalc, bool AChangeStyle, float AutoValue, float OldAutoValue,
                                bool ANeedDoubleRecalc, bool PropAuto, bool OldPropAuto) {
  TElement* element = GetElement();
  if (!element || !element->Document) return 0;
  // A tween in flight on this value counts as a change even when both styles agree, since it may
  // be heading for another target.
  const bool running = element->HasAnimationsOnProperty(Prop, Setter);
  if (*Prop == OldProp && PropAuto == OldPropAuto && !running) return 0;
  TCSSTransition* transition = TransitionFor(PropName);
  if (!transition) return 0;
  // An auto end has no usable number of its own, so the caller's measured value takes its place:
  // from auto laid out at 120 to a declared 200, start is 120 and target is 200.
  const float target = PropAuto ? AutoValue : *Prop;
  const float start = OldPropAuto ? OldAutoValue : OldProp;
  // The declared values or auto flags differ but both ends come to the same number, such as auto
  // measured at 120 becoming 120, so there is nothing to move through.
  if (start == target && !running) {
    if (Setter)
      Setter(*Prop);
    else
      *Prop = OldProp;
    return 0;
  }
  transition->Float = target;
  auto tween = std::make_unique<TAnimatedFloat>();
  tween->Element = element;
  tween->Transition = transition;
  tween->Timing = transition->Timing;
  tween->Setter = Setter;
  tween->MovesBox = SlidesRelativeBox(*this, Prop);
  // A sliding relative box is moved without a layout, so the caller's request for one is dropped.
  tween->NeedRecalc = ANeedRecalc && !tween->MovesBox;
  tween->ChangeStyle = AChangeStyle;
  // A keyframe animation times the moves between its frames.
  const bool keyframed = Animation && Animation->Present && Animation->IterationCount > 0;
  // Only the duration comes from the keyframe animation; timing and delay are still those of the
  // transition.
  const int32_t time = keyframed ? Animation->TransitionTime : transition->Time;
  // A move to auto must be laid out twice: once to measure the auto size.
  if (ANeedDoubleRecalc && target == AutoValue) element->Document->RestyleAll = true;
  tween->Start(start, target, time, DelayOf(*transition), Prop);
  // The slide starts where the box stood, which the restyle had left for its new place.
  if (tween->MovesBox && !element->MoveToRelativePlace()) element->Document->SetNeedRecalc(true);
  // Ownership passes to the document here, so this comes after the last use of tween.
  element->Document->AddAnimation(std::move(tween));
  return 1;
}

// The colour counterpart of SetFloat, with no auto values and no box to slide. It too returns 1
// only when a tween was added.
int32_t TElementStyle::SetColor(uint32_t* Prop, uint32_t OldProp, const String& PropName, TColorSetter Setter,
                                bool ANeedRecalc, bool AChangeStyle) {
  TElement* element = GetElement();
  if (!element || !element->Document) return 0;
  const bool running = element->HasAnimationsOnProperty(Prop, {});
  if (*Prop == OldProp && !running) return 0;
  TCSSTransition* transition = TransitionFor(PropName);
  if (!transition) return 0;
  if (!running && *Prop == transition->Color) {
    *Prop = OldProp;
    return 0;
  }
  // Kept for later calls, which compare the new colour with this target when no tween is running.
  transition->Color = *Prop;
  auto tween = std::make_unique<TAnimatedColor>();
  tween->Element = element;
  tween->Transition = transition;
  tween->Setter = Setter;
  tween->NeedRecalc = ANeedRecalc;
  tween->ChangeStyle = AChangeStyle;
  tween->Start(OldProp, *Prop, transition->Time, DelayOf(*transition), Prop);
  element->Document->AddAnimation(std::move(tween));
  return 1;
}

// Runs after a restyle, while Old still holds the previous style. An element without a previous
// style has nothing to move from, and a paged surface or a document with animations off keeps the
// new values as they are. A missing surface does not prevent transitions.
int32_t TElementStyle::ApplyTransitions() {
  TElement* element = GetElement();
  const TSurface* surface = GetSurface();
  if (!Old || !element || !element->Document || (surface && surface->Paged())) return 0;
  if (!Transitions || Transitions->Count() == 0 || !element->Document->EnableAnimations()) return 0;
  TBaseElementStyle& was = *Old;
  OfferMeasures(was);
  OfferBoxValues(was);
  OfferBackground(was);
  OfferColors(was);
  OfferTransform(was);
  return 0;
}

// Each of these values affects layout, so their tweens ask for one unless the box merely slides.
// Of the margins and paddings only index 0, the top side, is offered.
void TElementStyle::OfferMeasures(TBaseElementStyle& Was) {
  const auto offer = [&](const char16_t* Name, TMeasure& Now, const TMeasure& Before) {
    // Both auto flags are passed as false, so these measures move between their plain fValue
    // numbers; only height below handles auto.
    SetFloat(&Now.fValue, Before.fValue, Name, MeasureSetter(Now), true, false, 0, 0, false, false, false);
  };
  offer(u"width", Width, Was.Width);
  // An auto height moves from or to the laid-out content height.
  const float contentHeight = GetElement()->ContentHeight;
  // The content height serves as the auto value at both ends. Going from 200 to auto with content
  // 120 moves from 200 to 120, and because the target is the auto value SetFloat also has the
  // document restyle everything.
  SetFloat(&Height.fValue, Was.Height.fValue, u"height", MeasureSetter(Height), true, false, contentHeight,
           contentHeight, true, Height.GetAuto(), Was.Height.GetAuto());
  offer(u"max-height", MaxHeight, Was.MaxHeight);
  offer(u"left", Left, Was.Left);
  offer(u"top", Top, Was.Top);
  offer(u"right", Right, Was.Right);
  offer(u"bottom", Bottom, Was.Bottom);
  offer(u"margin-top", Margin[0], Was.Margin[0]);
  offer(u"padding-top", Padding[0], Was.Padding[0]);
}

// Of these values only zoom asks for a layout while it moves.
void TElementStyle::OfferBoxValues(TBaseElementStyle& Was) {
  const auto offer = [&](const char16_t* Name, float& Now, float Before, TFloatSetter Setter,
                         bool NeedRecalc) {
    SetFloat(&Now, Before, Name, Setter, NeedRecalc, false, 0, 0, false, false, false);
  };
  offer(u"opacity", fOpacity, Was.fOpacity, rtl::Bind<&TBaseElementStyle::SetOpacity>(this), false);
  offer(u"zoom", Zoom, Was.Zoom, rtl::Bind<&TBaseElementStyle::SetZoom>(this), true);
  if (fBackground) offer(u"blur", fBackground->Blur, Was.Background().Blur, {}, false);
  if (!BoxShadow) return;
  // An old style without a shadow gets one here, so the new shadow has values to start from.
  TElementShadow& before = Was.CreateBoxShadow();
  // A shadow that goes away fades out where it was.
  if (before.Opacity == 1 && BoxShadow->Opacity == 0) {
    // Assign copies everything, so opacity and colour must be cleared after it; the other way
    // round the old shadow would simply stay.
    BoxShadow->Assign(before);
    BoxShadow->Opacity = 0;
    BoxShadow->Color = 0;
  }
  offer(u"box-shadow", BoxShadow->Opacity, before.Opacity, {}, false);
  // Opacity and colour share the one "box-shadow" entry without clashing: SetFloat records its
  // target in Float, SetColor in Color.
  SetColor(&BoxShadow->Color, before.Color, u"box-shadow",
           rtl::Bind<&TBaseElementStyle::SetShadowColor>(this), false, false);
}

void TElementStyle::OfferBackground(TBaseElementStyle& Was) {
  if (!fBackground) return;
  TElementBackground& before = Was.Background();
  SetColor(&fBackground->Color, before.Color, u"background-color",
           rtl::Bind<&TBaseElementStyle::SetBackgroundColor>(this), false, false);
  if (fBackground->Image == before.Image) return;
  // The new image fades in over the one shown now.
  BGTransitionProgress = 1;
  Was.BGTransitionProgress = 0;
  fBackground->OldHI = fBackground->HI;
  SetFloat(&BGTransitionProgress, Was.BGTransitionProgress, u"background-image", {}, false, false, 0, 0,
           false, false, false);
}

void TElementStyle::OfferColors(TBaseElementStyle& Was) {
  // The text colour is the one value in these offers that passes AChangeStyle as true.
  SetColor(&fTextColor, Was.fTextColor, u"color", {}, false, true);
  SetColor(&fBorderColor, Was.fBorderColor, u"border-color",
           rtl::Bind<&TBaseElementStyle::SetBorderColor>(this), false, false);
  SetFloat(&fBorderRadius, Was.fBorderRadius, u"border-radius",
           rtl::Bind<&TBaseElementStyle::SetBorderRadius>(this), false, false, 0, 0, false, false, false);
  // Both styles must have a text shadow; one that appears or disappears changes at once.
  if (TextShadow && Was.TextShadow)
    SetColor(&TextShadow->Color, Was.TextShadow->Color, u"text-shadow", {}, false, false);
}

void TElementStyle::OfferTransform(TBaseElementStyle& Was) {
  if (!Transform && !Was.Transform) return;
  // When only one side has a transform, the other gets one too, so that each component has a value
  // at both ends.
  TTransform& now = CreateTransform();
  TTransform& before = Was.CreateTransform();
  using TComponent = TMeasure* (TTransform::*)(bool);
  const std::pair<const char16_t*, TComponent> components[] = {
      {u"transform.x", &TTransform::TranslateX}, {u"transform.y", &TTransform::TranslateY},
      {u"transform.sx", &TTransform::ScaleX},    {u"transform.sy", &TTransform::ScaleY},
      {u"transform.r", &TTransform::Rotate},     {u"transform.rx", &TTransform::RotateX}};
  // Paired by position with components above: a new component needs its setter at the same index.
  const TFloatSetter setters[] = {
      rtl::Bind<&TTransform::SetTranslateX>(&now), rtl::Bind<&TTransform::SetTranslateY>(&now),
      rtl::Bind<&TTransform::SetScaleX>(&now),     rtl::Bind<&TTransform::SetScaleY>(&now),
      rtl::Bind<&TTransform::SetRotation>(&now),   rtl::Bind<&TTransform::SetRotationX>(&now)};
  for (size_t i = 0; i < std::size(components); ++i) {
    const auto [name, component] = components[i];
    // Asked with false, a component that was never set comes back null, and one missing on both
    // sides is skipped. Asked with true below, it is created: if the old style only rotated and
    // the new one only moves along x, the loop offers transform.x and transform.r and nothing
    // else.
    if (!(now.*component)(false) && !(before.*component)(false)) continue;
    TMeasure& to = *(now.*component)(true);
    const TMeasure& from = *(before.*component)(true);
    SetFloat(&to.fValue, from.fValue, name, setters[i], false, false, 0, 0, false, false, false);
  }
}

}  // namespace vexo
