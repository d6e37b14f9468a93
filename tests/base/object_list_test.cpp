/*
 * Exercises a pointer list with an ownership flag that is given at creation and can be changed by
 * SetOwnsObjects. The flag takes effect when the list is cleared or destroyed, while taking out a
 * single item leaves the object alive. Freed objects write their number into a vector declared
 * before them, so a test can read which objects died and in what order.
 */
#include "vexo/core/base/object_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "destruction_log.h"

namespace vexo {
namespace {

class TObjectListTestDerived : public THtObjectList {
  VEXO_CLASS_META(TObjectListTestDerived, THtObjectListClass)

 public:
  using THtObjectList::THtObjectList;
};

VEXO_IMPLEMENT_CLASS_OF(TObjectListTestDerived, THtObjectList, THtObjectListClass)

TEST(HtObjectList, CreatedThroughItsClassReference) {
  const THtObjectListClass& base = THtObjectList::StaticClass();
  std::unique_ptr<THtObjectList> list(base.Create(true));
  EXPECT_TRUE(list->OwnsObjects());
  EXPECT_EQ(list->ClassName(), u"THtObjectList");

  const TObjectListTestDerived prototype(false);
  // Create is reached through the prototype's class reference, typed as the base's, yet must build
  // the derived class.
  std::unique_ptr<THtObjectList> made(prototype.ClassTypeAs<THtObjectListClass>()->Create(false));
  EXPECT_FALSE(made->OwnsObjects());
  EXPECT_EQ(made->ClassType(), &TObjectListTestDerived::StaticClass());
  EXPECT_TRUE(made->InheritsFrom(&THtObjectList::StaticClass()));
}

TEST(HtObjectList, OwningClearFreesInIndexOrderAndReleasesStorage) {
  std::vector<int> freed;
  THtObjectList list(true);
  for (int id : {1, 2, 3})
    list.Add(new tests::TLoggedObject(freed, id));
  // A null entry is skipped when the list frees its items.
  list.Insert(1, nullptr);
  list.Clear();
  EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);

  tests::TLoggedObject borrowed(freed, 4);
  list.Add(&borrowed);
  // The borrowed object is on the stack, so ownership must be off before Clear.
  list.SetOwnsObjects(false);
  list.Clear();
  EXPECT_EQ(freed.size(), 3u);
}

TEST(HtObjectList, SingleRemovalsNeverFree) {
  std::vector<int> freed;
  tests::TLoggedObject one(freed, 1);
  tests::TLoggedObject two(freed, 2);
  tests::TLoggedObject three(freed, 3);
  {
    THtObjectList list(true);
    list.Add(&one);
    list.Add(&two);
    list.Add(&three);
    list.Delete(0);
    // Delete moved two down to index 0, the index Remove returns.
    EXPECT_EQ(list.Remove(&two), 0);
    EXPECT_EQ(list.Extract(&three), &three);
    EXPECT_EQ(list.Count(), 0);
  }
  EXPECT_TRUE(freed.empty());
}

TEST(HtObjectList, DestructionFreesOwnedItemsOnly) {
  std::vector<int> freed;
  {
    THtObjectList owning(true);
    owning.Add(new tests::TLoggedObject(freed, 1));
    owning.Add(new tests::TLoggedObject(freed, 2));
  }
  EXPECT_EQ(freed, (std::vector<int>{1, 2}));

  tests::TLoggedObject kept(freed, 3);
  {
    // Neither list may free the object both hold.
    THtPointerList pointers;
    pointers.Add(&kept);
    THtObjectList borrowing(false);
    borrowing.Add(&kept);
  }
  EXPECT_EQ(freed.size(), 2u);
}

}  // namespace
}  // namespace vexo
