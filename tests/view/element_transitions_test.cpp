// Transitions and keyframe animations that the style pass starts, and the element's questions to
// its document's animation list. Started tweens are stepped by hand.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "style_pass_fixture.h"
#include "vexo/style/animation/animated_color.h"
#include "vexo/style/animation/animated_float.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

// Runs the style pass over an element whose style has changed and inspects the tweens this leaves
// in the document's animation list. Change does the usual sequence: parse the first style, flag
// the elements as drawn, then restyle #e with the second one. TweenOf then finds the tween by the
// address of the field it writes, so a test can check its start, end and timing. No clock runs
// here: a test moves a tween on by calling NextStep, or sets the time passed itself. Tests that
// need a step between parsing and restyling do the sequence by hand.
class TransitionsTest : public StyledDocumentTest {
 protected:
  // Parses, marks every element drawn, then gives #e the style Now and restyles.
  void Change(const char16_t* Html, const char16_t* Now) {
    Doc.Parse(Html);
    // The flag has to be set between the two passes; every test here that expects a transition to
    // start sets it before restyling.
    for (TElement* e = Doc.NextElement(); e; e = e->NextElement())
      e->Flags.Include(efDrawn);
    Restyle(Now);
  }
  using StyledDocumentTest::Restyle;
  // Swaps the whole inline style, so a property missing from Now is no longer declared. The
  // element is marked changed before the inherited Restyle() runs the pass.
  void Restyle(const char16_t* Now) {
    E(u"e").SetSelfStyle(Now);
    E(u"e").StyleChanged();
    Restyle();
  }
  // The tween that writes Prop; null when none.
  template <class T>
  T* TweenOf(const void* Prop) {
    T* found = nullptr;
    // The lookup relies on the walk stopping at the first true, because each call overwrites
    // found. An animation that writes Prop but is not a T gives null and the walk goes on.
    Doc.AnyAnimation([&](TAbstractAnimation& A) {
      found = A.IsProperty(Prop) ? dynamic_cast<T*>(&A) : nullptr;
      return found != nullptr;
    });
    return found;
  }
};

TEST_F(TransitionsTest, AWidthChangeStartsATweenThatStepsTheMeasure) {
  Change(u"<div id=e style='width:100px;transition:width 1s linear'>x</div>",
         u"width:200px;transition:width 1s linear");
  auto* tween = TweenOf<TAnimatedFloat>(&S(u"e").Width);
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->StartValue, 100);
  EXPECT_EQ(tween->EndValue, 200);
  EXPECT_EQ(tween->AllTime, 1000);
  EXPECT_EQ(tween->Timing, tmLinear);
  EXPECT_TRUE(tween->NeedRecalc);
  EXPECT_EQ(S(u"e").Width.fValue, 100) << "starts where it was";
  // While a tween runs, the field holds the current value and this query gives the one it is
  // heading for.
  EXPECT_EQ(E(u"e").GetTargetValueforProperty(&S(u"e").Width).AsDouble(), 200);
  // 500 of 1000 ms on a linear curve is half the way from 100 to 200, hence 150.
  tween->NextStep(500);
  EXPECT_FLOAT_EQ(S(u"e").Width.fValue, 150);
}

TEST_F(TransitionsTest, WhatStartsATween) {
  struct Case {
    const char* Name;
    const char16_t* Was;
    const char16_t* Now;
    int32_t Tweens;
  };
  const Case cases[] = {
      {"unchanged", u"width:100px;transition:width 1s", u"width:100px;transition:width 1s", 0},
      {"declared", u"width:100px;transition:width 1s", u"width:50px;transition:width 1s", 1},
      {"all", u"opacity:1;transition:all 1s", u"opacity:0.5;transition:all 1s", 1},
      {"another property", u"width:100px;transition:height 1s", u"width:50px;transition:height 1s", 0},
      {"none declared", u"width:100px", u"width:50px", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one Doc, so the exact counts also need Parse to drop earlier tweens:
    // "declared" leaves one running, yet "all" still expects 1. The temporary String lives until
    // the call ends, which keeps c_str() valid inside Change.
    Change((String(u"<div id=e style='") + c.Was + u"'>x</div>").c_str(), c.Now);
    EXPECT_EQ(Doc.AnimationCount(), c.Tweens);
  }
}

TEST_F(TransitionsTest, AllMakesAnEntryForTheProperty) {
  Change(u"<div id=e style='opacity:1;transition:all 2s linear 100ms'>x</div>",
         u"opacity:0.5;transition:all 2s linear 100ms");
  int32_t at;
  // The list was declared with "all" only, so the opacity entry was added by the style pass. It
  // takes over the time and delay and records 0.5, the value being moved to.
  ASSERT_TRUE(S(u"e").Transitions->Find(u"opacity", at));
  const auto& own = *static_cast<const TCSSTransition*>(S(u"e").Transitions->Objects(at));
  EXPECT_EQ(own.Time, 2000);
  EXPECT_EQ(own.Delay, 100);
  EXPECT_EQ(own.Float, 0.5f);
  auto* tween = TweenOf<TAnimatedFloat>(&S(u"e").fOpacity);
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->Delay, 100);
}

TEST_F(TransitionsTest, ARunningTweenIsRetargeted) {
  Change(u"<div id=e style='width:100px;transition:width 1s linear'>x</div>",
         u"width:200px;transition:width 1s linear");
  TweenOf<TAnimatedFloat>(&S(u"e").Width)->NextStep(500);
  Restyle(u"width:100px;transition:width 1s linear");
  // Look the tween up again instead of keeping the earlier pointer, as the restyle replaces that
  // object.
  auto* tween = TweenOf<TAnimatedFloat>(&S(u"e").Width);
  ASSERT_NE(tween, nullptr);
  EXPECT_FLOAT_EQ(tween->StartValue, 150) << "from where the first one was";
  EXPECT_EQ(tween->EndValue, 100);
  EXPECT_EQ(Doc.AnimationCount(), 1) << "the newer tween replaced the older";
}

TEST_F(TransitionsTest, NothingStartsWithAnimationsOff) {
  Doc.SetEnableAnimations(false);
  Change(u"<div id=e style='width:100px;transition:width 1s'>x</div>", u"width:200px;transition:width 1s");
  EXPECT_EQ(Doc.AnimationCount(), 0);
  EXPECT_EQ(S(u"e").Width.fValue, 200) << "the new value applies at once";
}

TEST_F(TransitionsTest, NothingStartsOnPages) {
  ASSERT_NE(Doc.Surface, nullptr);
  // Paging begins before Change, so the surface is already in pages when the second style is
  // applied.
  Doc.Surface->BeginPaging(210, 297);
  Change(u"<div id=e style='width:100px;transition:width 1s'>x</div>", u"width:200px;transition:width 1s");
  EXPECT_EQ(Doc.AnimationCount(), 0);
  EXPECT_EQ(S(u"e").Width.fValue, 200);
}

TEST_F(TransitionsTest, AnAutoHeightMovesToTheContentHeight) {
  Doc.Parse(u"<div id=e style='height:10px;transition:height 1s'>x</div>");
  E(u"e").Flags.Include(efDrawn);
  // With no height in the new style, the tween needs a number to end at; it takes this content
  // height, set by hand here.
  E(u"e").ContentHeight = 40;
  // Cleared after the parse so that the last check proves this restyle set it again.
  Doc.RestyleAll = false;
  Restyle(u"transition:height 1s");
  auto* tween = TweenOf<TAnimatedFloat>(&S(u"e").Height);
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->StartValue, 10);
  EXPECT_EQ(tween->EndValue, 40);
  EXPECT_TRUE(Doc.RestyleAll);
}

TEST_F(TransitionsTest, ABackgroundImageChangeCrossFades) {
  Change(u"<div id=e style='background-image:url(a.png);transition:all 1s'>x</div>",
         u"background-image:url(b.png);transition:all 1s");
  // Two images have no values in between, so what is tweened is a progress number running from 0
  // to 1.
  auto* tween = TweenOf<TAnimatedFloat>(&S(u"e").BGTransitionProgress);
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->StartValue, 0);
  EXPECT_EQ(tween->EndValue, 1);
  EXPECT_EQ(S(u"e").Old->BGTransitionProgress, 0);
  EXPECT_EQ(S(u"e").Background().OldHI, S(u"e").Background().HI);
}

TEST_F(TransitionsTest, AShadowThatGoesAwayFadesOut) {
  Change(u"<div id=e style='box-shadow:2px 2px 3px #ff0000;transition:box-shadow 1s'>x</div>",
         u"transition:box-shadow 1s");
  // The shadow object has to outlive its declaration because the fade writes into its Opacity
  // field.
  ASSERT_NE(S(u"e").BoxShadow, nullptr) << "kept, reset, by the new style";
  auto* fade = TweenOf<TAnimatedFloat>(&S(u"e").BoxShadow->Opacity);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->StartValue, 1);
  EXPECT_EQ(fade->EndValue, 0);
  // The transition never moved to colour 0: the old colour comes back and only the opacity moves.
  EXPECT_EQ(TweenOf<TAnimatedColor>(&S(u"e").BoxShadow->Color), nullptr);
  EXPECT_EQ(S(u"e").BoxShadow->Color, 0xFFFF0000u);
  EXPECT_EQ(S(u"e").BoxShadow->HOffset.fValue, 2) << "where the old shadow was";
}

TEST_F(TransitionsTest, ATransformComponentOfEitherSideIsTweened) {
  Change(u"<div id=e style='transform:translateX(10px);transition:all 1s'>x</div>",
         u"transform:scaleX(2);transition:all 1s");
  // A component that one side lacks counts as its neutral value: translateX goes from 10 to 0 and
  // scaleX from 1 to 2. Rotation is in neither style and gets no tween.
  TTransform& now = *S(u"e").Transform;
  auto* x = TweenOf<TAnimatedFloat>(now.TranslateX());
  auto* sx = TweenOf<TAnimatedFloat>(now.ScaleX());
  ASSERT_NE(x, nullptr);
  ASSERT_NE(sx, nullptr);
  EXPECT_EQ(x->StartValue, 10);
  EXPECT_EQ(x->EndValue, 0);
  EXPECT_EQ(sx->StartValue, 1);
  EXPECT_EQ(sx->EndValue, 2);
  EXPECT_EQ(TweenOf<TAnimatedFloat>(now.Rotate()), nullptr);
}

TEST_F(TransitionsTest, AColourTheTransitionAlreadyMovedToPutsTheOldOneBack) {
  Change(u"<div id=e style='color:#ff0000;transition:color 1s'>x</div>",
         u"color:#008000;transition:color 1s");
  ASSERT_NE(TweenOf<TAnimatedColor>(&S(u"e").fTextColor), nullptr);
  E(u"e").DeleteAllAnimations();
  EXPECT_EQ(Doc.AnimationCount(), 0);
  S(u"e").fTextColor = 0xFF804000;  // stopped half-way
  // The target is the same green the transition already moved to, so no new tween starts and the
  // half-way colour stays instead of jumping to the end value.
  Restyle(u"color:#008000;transition:color 1s");
  EXPECT_EQ(Doc.AnimationCount(), 0);
  EXPECT_EQ(S(u"e").fTextColor, 0xFF804000u);
}

// Another element's opacity tween has the same setter routine; it must not make this element's
// unchanged opacity start a tween.
TEST_F(TransitionsTest, OnlyTheElementsOwnTweensCount) {
  Doc.Parse(
      u"<div id=a style='transition:opacity 1s'>x</div><div id=e style='transition:opacity 1s'>y</div>");
  auto other = std::make_unique<TAnimatedFloat>();
  other->Element = &E(u"a");
  // Bound to #a's style, while the setter made below is the same routine bound to #e's style.
  other->Setter = rtl::Bind<&TBaseElementStyle::SetOpacity>(E(u"a").BaseStyle());
  other->Start(1, 0.5f, 1000, 0, nullptr);
  Doc.AddAnimation(std::move(other));
  const TFloatSetter mine = rtl::Bind<&TBaseElementStyle::SetOpacity>(E(u"e").BaseStyle());
  // Asked of #e, the answer is no although the routine matches, because the running tween belongs
  // to #a.
  EXPECT_FALSE(E(u"e").HasAnimationsOnProperty(&S(u"e").fOpacity, mine));
  EXPECT_TRUE(E(u"a").HasAnimationsOnProperty(nullptr, mine)) << "the routine alone is compared";
  // A null property with an empty setter matches nothing, even on an element that has a tween.
  EXPECT_FALSE(E(u"a").HasAnimationsOnProperty(nullptr, {}));
  E(u"e").Flags.Include(efDrawn);
  Restyle(u"transition:opacity 1s");
  // The one animation is still the tween added for #a; the restyle of #e added none.
  EXPECT_EQ(Doc.AnimationCount(), 1);
  EXPECT_TRUE(E(u"e").GetTargetValueforProperty(&S(u"e").Width).IsNull());
}

TEST_F(TransitionsTest, DeletingElementsEndsTheirTweens) {
  Doc.Parse(
      u"<style>#e::before{content:'b';transition:opacity 1s} .h::before{opacity:0.5}</style>"
      u"<div id=e style='width:10px;transition:width 1s'>x</div>");
  TElement& e = E(u"e");
  auto* before = dynamic_cast<TElement*>(e.Before);
  ASSERT_NE(before, nullptr);
  before->Flags.Include(efDrawn);
  e.Flags.Include(efDrawn);
  // The new class makes the .h::before rule apply, so the pseudo-element's opacity changes in the
  // same pass as the width of #e. That accounts for the two tweens.
  e.SetAttribute(u"class", u"h");
  e.GetClassesHashes();
  Restyle(u"width:20px;transition:width 1s");
  ASSERT_NE(TweenOf<TAnimatedFloat>(&before->GetStyle()->fOpacity), nullptr) << "the ::before tweens";
  ASSERT_EQ(Doc.AnimationCount(), 2);
  // The exchange clears e.Before before the delete runs, so the element does not keep a pointer to
  // the freed pseudo-element.
  delete std::exchange(e.Before, nullptr);
  EXPECT_EQ(Doc.AnimationCount(), 1) << "the freed pseudo-element took its tween along";
  e.Parent()->DeleteChild(&e);
  EXPECT_EQ(Doc.AnimationCount(), 0);
}

TEST_F(TransitionsTest, KeyframesReadTheirStepsOnceAndApplyTheFrame) {
  Doc.Parse(
      u"<style>@keyframes k{from{width:10px} 50%{width:30px} to{width:50px}}</style>"
      u"<div id=e style='animation:k 1s linear'>x</div>");
  TCSSAnimation* animation = S(u"e").Animation.get();
  ASSERT_NE(animation, nullptr);
  // The keywords from and to are stored as 0 and 100.
  EXPECT_EQ(animation->Steps, (std::vector<int32_t>{0, 50, 100}));
  EXPECT_EQ(Doc.AnimationCount(), 1);
  EXPECT_EQ(S(u"e").Width.fValue, 10) << "the first frame";
  // 600 of 1000 ms is 60%, past the 50% step and short of 100%. The pass applies the frame of the
  // last step reached, so the width is 30 and not the 34 that blending towards 50 would give.
  animation->TimePassed = 600;
  E(u"e").StyleChanged();
  Restyle();
  EXPECT_EQ(S(u"e").Width.fValue, 30);
  // The second pass goes on with the existing animation and does not add another.
  EXPECT_EQ(Doc.AnimationCount(), 1) << "one element animation";
}

}  // namespace
}  // namespace vexo::tests
