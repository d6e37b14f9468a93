#include "vexo/core/base/inline_vector.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vexo
