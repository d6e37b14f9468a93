/*
 * Checks that the weight list sorts by weight, then by selector index, both unsigned, and keeps
 * equal entries in the order of adding. Each case runs through Order, which fills a list one item
 * at a time and reads back which value stands where.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/style/css/css_weight_list.h"

namespace vexo {
namespace {

// The tag is also the item's place in the array of values, so it must be below the number of
// items.
struct WeightItem {
  uint32_t weight, index;
  int tag;  // which added value
};

// Adds each item in turn and answers the tags in list order.
std::vector<int> Order(const std::vector<WeightItem>& Items) {
  std::vector<TCSSValue> values(Items.size());
  TCSSWeightList list(4, nullptr);
  for (size_t i = 0; i < Items.size(); ++i)
    list.AddValue(Items[i].weight, Items[i].index, &values[Items[i].tag]);
  std::vector<int> order;
  for (int32_t i = 0; i < list.Count(); ++i) {
    // The list hands back the pointers it was given, so the distance from the start of values is
    // the tag.
    order.push_back(static_cast<int>(list.GetValue(i) - values.data()));
    if (i > 0) {
      // Full ties pass here; their order is checked only by the tags each case expects.
      const bool ordered = list.GetWeight(i - 1) < list.GetWeight(i) ||
                           (list.GetWeight(i - 1) == list.GetWeight(i) &&
                            list.GetSelectorIndex(i - 1) <= list.GetSelectorIndex(i));
      EXPECT_TRUE(ordered) << "at " << i;
    }
  }
  return order;
}

TEST(CSSWeightList, KeepsCascadeOrder) {
  struct Case {
    const char* what;
    std::vector<WeightItem> items;
    std::vector<int> order;
  };
  // Read as signed, 0x80000001 would be negative and sort before 16 instead of after it.
  const Case cases[] = {
      {"appended when above the last", {{1, 5, 0}, {2, 5, 1}, {3, 1, 2}}, {0, 1, 2}},
      {"first when below the first", {{5, 1, 0}, {3, 9, 1}, {1, 9, 2}}, {2, 1, 0}},
      {"equal weight orders by index",
       {{16, 10005, 0}, {16, 10002, 1}, {16, 10009, 2}, {16, 10003, 3}},
       {1, 3, 0, 2}},
      {"equal weight and index keep the order of adding",
       {{16, 7, 0}, {16, 7, 1}, {1, 1, 2}, {16, 7, 3}, {99, 1, 4}, {16, 7, 5}},
       {2, 0, 1, 3, 5, 4}},
      {"weights compare unsigned",
       {{0xFF000000u, 1, 0}, {0x80000001u, 1, 1}, {16, 1, 2}, {0xFF000010u, 1, 3}, {0x7FFFFFFFu, 1, 4}},
       {2, 4, 1, 0, 3}},
      {"indexes compare unsigned",
       {{0, 0x80000000u, 0}, {0, 1, 1}, {0, 0xFFFFFFFFu, 2}, {0, 0x7FFFFFFFu, 3}},
       {1, 3, 0, 2}},
      {"inserted inside a long run",
       {{16, 1, 0}, {16, 3, 1}, {16, 5, 2}, {16, 7, 3}, {256, 1, 4}, {1, 1, 5}, {16, 4, 6}, {16, 3, 7}},
       {5, 0, 1, 7, 6, 2, 3, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Order(c.items), c.order) << c.what;
}

}  // namespace
}  // namespace vexo
