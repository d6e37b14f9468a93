#include "vexo/core/base/inline_vector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vexo {
namespace {

struct TInlineItem {
  int32_t X = -1;
  int32_t Y = -1;
};

std::vector<int32_t> InlineXs(const THtInlineVector<TInlineItem, 1>& Items) {
  std::vector<int32_t> xs;
  for (const TInlineItem& item : Items)
    xs.push_back(item.X);
  return xs;
}

// The items survive each move between the place inside and the heap, and every edit shifts the
// right ones.
TEST(InlineVectorTest, KeepsItemsAcrossTheMoveToTheHeapAndBack) {
  THtInlineVector<TInlineItem, 1> items;
  items.push_back({1, 1});
  EXPECT_EQ(InlineXs(items), (std::vector<int32_t>{1}));
  items.push_back({3, 3});
  items.insert(1, {2, 2});
  items.insert(0, {0, 0});
  EXPECT_EQ(InlineXs(items), (std::vector<int32_t>{0, 1, 2, 3}));
  items.erase(0);
  items.erase(2);
  EXPECT_EQ(InlineXs(items), (std::vector<int32_t>{1, 2}));
  items.clear();
  EXPECT_TRUE(items.empty());
  items.push_back({7, 7});
  EXPECT_EQ(InlineXs(items), (std::vector<int32_t>{7}));
}

TEST(InlineVectorTest, ResizeValueInitialisesNewItemsOnly) {
  THtInlineVector<TInlineItem, 1> items;
  items.push_back({5, 5});
  items.resize(3);
  EXPECT_EQ(InlineXs(items), (std::vector<int32_t>{5, -1, -1}));
  items[2].X = 9;
  items.resize(1);
  items.resize(3);
  EXPECT_EQ(InlineXs(items), (std::vector<int32_t>{5, -1, -1}));
}

// Items that own what they point to are moved, never copied, and each is freed once, as it leaves:
// by erase, by shrinking, by clear and with the vector.
TEST(InlineVectorTest, FreesOwnedItemsOnceAsTheyLeave) {
  std::vector<int32_t> freed;
  struct TRecordFree {
    std::vector<int32_t>* Freed = nullptr;
    void operator()(int32_t* Item) const {
      Freed->push_back(*Item);
      delete Item;
    }
  };
  using TOwned = std::unique_ptr<int32_t, TRecordFree>;
  const auto owned = [&](int32_t Value) { return TOwned(new int32_t(Value), TRecordFree{&freed}); };
  {
    THtInlineVector<TOwned, 1> items;
    items.push_back(owned(1));
    items.push_back(owned(3));
    items.insert(1, owned(2));
    items.insert(0, owned(0));
    items.erase(1);
    EXPECT_EQ(freed, (std::vector<int32_t>{1}));
    items.resize(2);
    EXPECT_EQ(freed, (std::vector<int32_t>{1, 3}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(*items[0], 0);
    EXPECT_EQ(*items[1], 2);
    items.clear();
    EXPECT_EQ(freed, (std::vector<int32_t>{1, 3, 0, 2}));
    items.push_back(owned(7));
    items.push_back(owned(8));
  }
  EXPECT_EQ(freed, (std::vector<int32_t>{1, 3, 0, 2, 7, 8}));
}

}  // namespace
}  // namespace vexo
