// Ownership and free notification of components: owned ones go with their owner, and whoever
// watches a component hears of it before it is gone, whichever of the two goes first.
#include "vexo/vcl/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vexo::vcl {
namespace {

// Records the components it heard of going, and forgets the one it points at.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  TComponent* Watched = nullptr;
  std::vector<TComponent*> Removed;
  // Whether each one going showed csDestroying.
  std::vector<bool> DestroyingSeen;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation != opRemove) return;
    Removed.push_back(AComponent);
    DestroyingSeen.push_back(AComponent->ComponentState().Contains(csDestroying));
    if (AComponent == Watched) Watched = nullptr;
  }
};

// Counts its destructions.
class TCounted : public TComponent {
 public:
  TCounted(TComponent* AOwner, int& Freed) : TComponent(AOwner), fFreed(Freed) {}
  ~TCounted() override { ++fFreed; }

 private:
  int& fFreed;
};

TEST(Component, OwnedComponentsAreFreedWithTheirOwnerAndLeaveItWhenFreedFirst) {
  int freed = 0;
  auto owner = std::make_unique<TWatcher>(nullptr);
  auto* first = new TCounted(owner.get(), freed);
  auto* second = new TCounted(owner.get(), freed);
  EXPECT_EQ(first->Owner(), owner.get());
  ASSERT_EQ(owner->ComponentCount(), 2);

  const std::vector<TComponent*> heard{first};
  delete first;
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), second);
  EXPECT_EQ(owner->Removed, heard) << "the owner hears of an owned component going";

  owner.reset();
  EXPECT_EQ(freed, 2);
}

// The two orders in which a holder of a reference and the owner of the referenced component can
// go: the reference is forgotten, or the holder frees what it still points at, never twice.
TEST(Component, FreeNotificationMakesEitherOrderOfDestructionSafe) {
  for (const bool ownerFirst : {true, false}) {
    SCOPED_TRACE(ownerFirst ? "owner first" : "holder first");
    int freed = 0;
    auto owner = std::make_unique<TComponent>(nullptr);
    auto holder = std::make_unique<TWatcher>(nullptr);
    holder->Watched = new TCounted(owner.get(), freed);
    holder->FreeNotification(holder->Watched);
    if (ownerFirst) {
      owner.reset();
      EXPECT_EQ(holder->Watched, nullptr);
    } else {
      delete holder->Watched;
      holder.reset();
      EXPECT_EQ(owner->ComponentCount(), 0);
      owner.reset();
    }
    EXPECT_EQ(freed, 1);
  }
}

TEST(Component, RemovedFreeNotificationIsNoLongerHeard) {
  TWatcher watcher(nullptr);
  {
    TComponent watched(nullptr);
    watcher.FreeNotification(&watched);
    watcher.RemoveFreeNotification(&watched);
  }
  EXPECT_TRUE(watcher.Removed.empty());
}

TEST(Component, StateShowsDesigningAndDestroying) {
  TWatcher watcher(nullptr);
  auto watched = std::make_unique<TComponent>(nullptr);
  watched->SetDesigning(true);
  EXPECT_TRUE(watched->ComponentState().Contains(csDesigning));
  watched->SetDesigning(false);
  EXPECT_FALSE(watched->ComponentState().Contains(csDesigning));
  EXPECT_FALSE(watched->ComponentState().Contains(csDestroying));
  watcher.FreeNotification(watched.get());
  watched.reset();
  EXPECT_EQ(watcher.DestroyingSeen, std::vector<bool>{true});
}

}  // namespace
}  // namespace vexo::vcl
