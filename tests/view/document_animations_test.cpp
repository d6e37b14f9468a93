// The document's animation list and the order in which it subscribes to the animation clock.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "document_fixture.h"
#include "vexo/view/document/layout_lock.h"

namespace vexo::tests {
namespace {

// An animation of Property with Target; Same when both agree. Counts the live ones.
int gLiveAnimations = 0;

class TProbeAnimation : public TAbstractAnimation {
  VEXO_CLASS(TProbeAnimation)

 public:
  TProbeAnimation(TElement* E, int APropertyId, int ATarget) : PropertyId(APropertyId), Target(ATarget) {
    Element = E;
    ++gLiveAnimations;
  }
  ~TProbeAnimation() override { --gLiveAnimations; }

  bool Active() const override { return true; }
  bool NextStep(int32_t) override { return false; }
  bool SameProperty(const TAbstractAnimation& A) const override {
    return static_cast<const TProbeAnimation&>(A).PropertyId == PropertyId;
  }
  bool Same(const TAbstractAnimation& A) const override {
    return SameProperty(A) && static_cast<const TProbeAnimation&>(A).Target == Target;
  }
  bool IsProperty(const void*) const override { return false; }
  rtl::Variant TargetValue() const override { return rtl::Variant(Target); }

  int PropertyId;
  int Target;
};
VEXO_IMPLEMENT_CLASS(TProbeAnimation, TAbstractAnimation)

// Another class animating the same properties: never compared with the probe.
class TOtherAnimation : public TProbeAnimation {
  VEXO_CLASS(TOtherAnimation)

 public:
  using TProbeAnimation::TProbeAnimation;
};
VEXO_IMPLEMENT_CLASS(TOtherAnimation, TProbeAnimation)

class DocumentAnimationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLiveAnimations = 0;
    Doc.Parse(u"<p id=a>x</p><p id=b>y</p>");
    A = Doc.GetElementbyId(u"a");
    B = Doc.GetElementbyId(u"b");
    Doc.OnAnimationEnd = [this](THtDocument* Sender, rtl::TObject* Animation) {
      EXPECT_EQ(Sender, &Doc);
      Ended.push_back(static_cast<TProbeAnimation*>(Animation)->Target);
    };
  }

  TProbeAnimation* Add(TElement* E, int Property, int Target, bool Other = false) {
    auto animation = Other ? std::make_unique<TOtherAnimation>(E, Property, Target)
                           : std::make_unique<TProbeAnimation>(E, Property, Target);
    TProbeAnimation* raw = animation.get();
    Doc.AddAnimation(std::move(animation));
    return raw;
  }

  THtDocument Doc;
  TElement* A = nullptr;
  TElement* B = nullptr;
  std::vector<int> Ended;
};

TEST_F(DocumentAnimationsTest, TheSameAnimationIsDroppedAndANewerOneReplacesTheOld) {
  Add(A, 1, 10);
  Add(A, 1, 10);  // the same again: dropped and freed
  EXPECT_EQ(Doc.AnimationCount(), 1);
  EXPECT_EQ(gLiveAnimations, 1);
  EXPECT_TRUE(Ended.empty());

  Add(A, 1, 20);  // the same property, another target: the old one ends, once
  EXPECT_EQ(Doc.AnimationCount(), 1);
  EXPECT_EQ(gLiveAnimations, 1);
  EXPECT_EQ(Ended, std::vector<int>{10});

  // Another property, another element, another class: all kept.
  Add(A, 2, 20);
  Add(B, 1, 20);
  Add(A, 1, 20, true);
  EXPECT_EQ(Doc.AnimationCount(), 4);
  EXPECT_EQ(Ended, std::vector<int>{10});
  EXPECT_TRUE(Doc.SubscribedtoAnimation);
}

// The host may change the list while it hears of an end: here it frees another element.
TEST_F(DocumentAnimationsTest, AHostThatFreesElementsOnAnEndIsSafe) {
  Add(B, 1, 1);
  Add(B, 2, 1);
  Add(A, 1, 10);
  Doc.OnAnimationEnd = [this](THtDocument*, rtl::TObject*) { B->Parent()->DeleteChild(B); };
  Add(A, 1, 20);
  EXPECT_EQ(Doc.AnimationCount(), 1);
  EXPECT_EQ(gLiveAnimations, 1);
}

TEST_F(DocumentAnimationsTest, DeletingTakesOutWithoutFreeing) {
  TProbeAnimation* first = Add(A, 1, 10);
  Add(A, 2, 10);
  std::unique_ptr<TAbstractAnimation> taken = Doc.DeleteAnimation(first);
  EXPECT_EQ(taken.get(), first);
  EXPECT_EQ(Doc.AnimationCount(), 1);
  EXPECT_EQ(gLiveAnimations, 2);
  EXPECT_EQ(Doc.DeleteAnimation(first), nullptr);
}

TEST_F(DocumentAnimationsTest, AnElementsAnimationsGoWithIt) {
  Add(A, 1, 10);
  Add(A, 2, 10);
  Add(B, 1, 10);
  Doc.DeleteElementAnimations(B);
  EXPECT_EQ(Doc.AnimationCount(), 2);
  EXPECT_EQ(gLiveAnimations, 2);
  // Freeing the element frees its animations without ending them.
  A->Parent()->DeleteChild(A);
  EXPECT_EQ(Doc.AnimationCount(), 0);
  EXPECT_EQ(gLiveAnimations, 0);
  EXPECT_TRUE(Ended.empty());
}

TEST_F(DocumentAnimationsTest, AFreedDocumentFreesItsAnimations) {
  {
    THtDocument doc;
    doc.Parse(u"<p>x</p>");
    doc.AddAnimation(std::make_unique<TProbeAnimation>(doc.BodyElement, 1, 1));
  }
  EXPECT_EQ(gLiveAnimations, 0);
}

// A document that records whether its layout lock was held whenever it subscribed.
class TSubscribingDocument : public THtDocument {
 public:
  void SubscribetoAnimation() override {
    HeldAtSubscription.push_back(LayoutLockHeld());
    THtDocument::SubscribetoAnimation();
  }
  std::vector<bool> HeldAtSubscription;
};

TEST(DocumentAnimationLock, SubscriptionWaitsForTheOutermostLayoutLock) {
  TSubscribingDocument doc;
  doc.Parse(u"<p>x</p>");
  {
    TLayoutLockGuard outer(doc);
    EXPECT_TRUE(doc.LayoutLockHeld());
    {
      TLayoutLockGuard inner(doc);
      doc.AddAnimation(std::make_unique<TProbeAnimation>(doc.BodyElement, 1, 1));
    }
    EXPECT_TRUE(doc.LayoutLockHeld());
    EXPECT_TRUE(doc.HeldAtSubscription.empty());
    EXPECT_EQ(doc.AnimationCount(), 1);
    // Another thread sees the lock as not its own.
    bool heldElsewhere = true;
    std::thread([&] { heldElsewhere = doc.LayoutLockHeld(); }).join();
    EXPECT_FALSE(heldElsewhere);
  }
  EXPECT_FALSE(doc.LayoutLockHeld());
  EXPECT_EQ(doc.HeldAtSubscription, std::vector<bool>{false});
  // Outside the lock it subscribes at once.
  doc.AddAnimation(std::make_unique<TProbeAnimation>(doc.BodyElement, 2, 1));
  EXPECT_EQ(doc.HeldAtSubscription, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace vexo::tests
