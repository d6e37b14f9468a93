/*
 * Checks that TAnimatedElement drives whatever animation the style of its Element holds at the
 * moment of the call. Each test builds its own KeyframeScene, may then change the style or the
 * Element, and calls Active, NextStep or the comparisons. Progress is read back from the style's
 * animation, since that is where the clock and the remaining iterations are kept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "styled_test_node.h"
#include "vexo/style/animation/animated_element.h"
#include "vexo/style/animation/animated_image.h"
#include "vexo/style/values/css_animation.h"

namespace vexo {
namespace {

using tests::TTestStyledNode;

// A div whose style runs a keyframe animation of Time ms over frames at 0, 50 and 100 %.
struct KeyframeScene {
  KeyframeScene() : div(root.Add(u"div")) {
    TCSSAnimation& animation = div->Style().CreateAnimation();
    animation.Name = u"pulse";
    animation.Time = 100;
    animation.Steps = {0, 50, 100};
    animation.IterationCount = 2;
    element.Element = div;
  }

  TCSSAnimation& Animation() { return *div->Style().Animation; }

  // root stands before div because members are initialized in this order, and div's initializer
  // adds its node to root.
  TTestStyledNode root;
  TTestStyledNode* div;
  TAnimatedElement element;
};

TEST(AnimatedElement, StepsTheStyleAnimationUntilItsIterationsAreDone) {
  KeyframeScene scene;
  // The same animation stepped by hand answers what the element must answer.
  TCSSAnimation reference = scene.Animation();
  int32_t steps = 0;
  int32_t frames = 0;
  // The limit of 100 ends the loop if the animation never finishes; the exact count is checked
  // below.
  for (; scene.element.Active() && steps < 100; ++steps) {
    const bool expected = reference.Step(15);
    frames += expected;
    EXPECT_EQ(scene.element.NextStep(15), expected) << steps;
    EXPECT_EQ(scene.Animation().TimePassed, reference.TimePassed) << steps;
    EXPECT_EQ(scene.Animation().TransitionTime, reference.TransitionTime) << steps;
  }
  // Two iterations of 100 ms at 15 ms a step: 7 steps each (the 7th passes the end).
  EXPECT_EQ(steps, 14);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(scene.Animation().IterationCount, 0);
  // Finished: no further step moves the clock.
  EXPECT_FALSE(scene.element.NextStep(15));
  EXPECT_EQ(scene.Animation().TimePassed, 0);
  EXPECT_EQ(scene.Animation().IterationCount, 0);
}

TEST(AnimatedElement, ReadsTheStyleAnewOnEachStep) {
  KeyframeScene scene;
  scene.element.NextStep(30);
  EXPECT_EQ(scene.Animation().TimePassed, 30);
  // A style pass replaces the animation: the next step goes to the new one.
  scene.div->Style().Animation.reset();
  // Until CreateAnimation runs below, scene.Animation() would dereference null, so only the
  // element is asked here.
  EXPECT_FALSE(scene.element.Active());
  TCSSAnimation& restarted = scene.div->Style().CreateAnimation();
  restarted.Time = 200;
  restarted.Steps = {0, 100};
  EXPECT_TRUE(scene.element.Active());
  scene.element.NextStep(15);
  // The new animation has taken 15 and not 30 + 15, so no time is carried over from the replaced
  // one.
  EXPECT_EQ(restarted.TimePassed, 15);
}

TEST(AnimatedElement, IsInactiveWithoutARunningAnimation) {
  struct Case {
    const char* name;
    void (*prepare)(KeyframeScene&);
  };
  // Each case breaks one condition in a fresh scene, so a failure points to that condition alone.
  const Case cases[] = {
      {"no element", [](KeyframeScene& t) { t.element.Element = nullptr; }},
      {"not present", [](KeyframeScene& t) { t.Animation().Present = false; }},
      {"no iterations left", [](KeyframeScene& t) { t.Animation().IterationCount = 0; }},
      {"no animation", [](KeyframeScene& t) { t.div->Style().Animation.reset(); }},
      {"element without a style", [](KeyframeScene& t) { t.element.Element = &t.root; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    KeyframeScene scene;
    test.prepare(scene);
    EXPECT_FALSE(scene.element.Active());
    EXPECT_FALSE(scene.element.NextStep(60));
    // The case that removes the animation has no clock to read; in the others, a refused step must
    // leave it at 0.
    if (scene.div->Style().Animation) {
      EXPECT_EQ(scene.Animation().TimePassed, 0);
    }
  }
}

TEST(AnimatedElement, AnElementThatIsNoStyledNodeIsInactive) {
  KeyframeScene scene;
  rtl::TObject plain;
  // Element accepts a plain TObject, so the element has to find out by itself that the object is
  // no styled node.
  scene.element.Element = &plain;
  EXPECT_FALSE(scene.element.Active());
  EXPECT_FALSE(scene.element.NextStep(15));
}

TEST(AnimatedElement, ComparesByElementAndNeverByProperty) {
  KeyframeScene scene;
  TAnimatedElement sameElement;
  sameElement.Element = scene.div;
  TAnimatedElement otherElement;
  otherElement.Element = scene.root.Add(u"span");
  TAnimatedImage image;
  // image shares the div with scene.element, so the class alone makes the later Same comparison
  // fail.
  image.Element = scene.div;

  EXPECT_TRUE(scene.element.Same(sameElement));
  EXPECT_FALSE(scene.element.Same(otherElement));
  EXPECT_FALSE(scene.element.Same(image));  // another class
  EXPECT_FALSE(scene.element.SameProperty(sameElement));
  EXPECT_FALSE(scene.element.IsProperty(scene.div));
  EXPECT_FALSE(scene.element.IsProperty(&scene.Animation()));

  EXPECT_EQ(scene.element.TargetValue().VarType(), rtl::varInteger);
  EXPECT_EQ(scene.element.TargetValue().AsInteger(), 0);
  EXPECT_EQ(scene.element.ClassName(), u"TAnimatedElement");
  EXPECT_TRUE(scene.element.InheritsFrom(&TAbstractAnimation::StaticClass()));
  EXPECT_NE(scene.element.ClassType(), image.ClassType());
}

}  // namespace
}  // namespace vexo
