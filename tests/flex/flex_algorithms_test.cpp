// The flex algorithms over plain items: flexible lengths with their limits,
// line breaking, the spreading of free space along the main axis and the lines
// and items across it. Whole documents are compared with Chromium in the flex
// layout fixture; these cases pin the edges.
#include <gtest/gtest.h>

#include <vector>

#include "view/layout/flex_cross_axis.h"
#include "view/layout/flex_lines.h"
#include "view/layout/flex_main_axis.h"

namespace vexo::tests {
namespace {

// Fills in only the three inputs of the length resolution. Limits, extras and margins keep the
// defaults of TFlexItem, so a case that needs them sets them afterwards.
TFlexItem FlexTestItem(float Base, float Grow, float Shrink) {
  TFlexItem item;
  item.BaseSize = Base;
  item.Grow = Grow;
  item.Shrink = Shrink;
  return item;
}

// Takes the item by value and returns the changed copy, so it can wrap FlexTestItem inside an
// initializer.
TFlexItem LimitedTestItem(TFlexItem Item, float Min, float Max) {
  Item.MinMain = Min;
  Item.MaxMain = Max;
  return Item;
}

// The line starts at item 0 and counts them all, so line breaking has no part in the cases that
// use it.
TFlexLine WholeFlexLine(const TFlexItems &Items) { return {0, Items.size()}; }

TEST(FlexibleLengths, ShareTheFreeSpaceByFactorsWithinLimits) {
  // In the maximum case 200 is free and each item would get 100. The second stops at 120, and the
  // 280 left go to the first. In the weighted shrink case 200 is missing and the weights are 300 x
  // 1 and 300 x 3, so the items give up 50 and 150. With factors summing to 0.5, only half of the
  // 300 free is handed out: 150 and an untouched 100.
  const struct {
    const char *Name;
    TFlexItems Items;
    float Available;
    std::vector<float> Sizes;
  } cases[] = {
      {"growing by the grow factors",
       {FlexTestItem(0, 1, 1), FlexTestItem(0, 3, 1)},
       400,
       {100, 300}},
      {"a maximum freezes its item, the rest goes to the others",
       {FlexTestItem(100, 1, 1),
        LimitedTestItem(FlexTestItem(100, 1, 1), 0, 120)},
       400,
       {280, 120}},
      {"shrinking weighs the factor by the base size",
       {FlexTestItem(300, 1, 1), FlexTestItem(300, 1, 3)},
       400,
       {250, 150}},
      {"a minimum freezes its item, the others shrink further",
       {LimitedTestItem(FlexTestItem(300, 1, 1), 250, kFlexUnbounded),
        FlexTestItem(300, 1, 1)},
       400,
       {250, 150}},
      {"factors summing below one take only their share",
       {FlexTestItem(0, 0.5f, 1), FlexTestItem(100, 0, 1)},
       400,
       {150, 100}},
      {"an item without the factor keeps its hypothetical size",
       {LimitedTestItem(FlexTestItem(10, 0, 1), 40, kFlexUnbounded),
        FlexTestItem(0, 1, 1)},
       100,
       {40, 60}},
      {"a base size above the maximum starts clamped and stays",
       {LimitedTestItem(FlexTestItem(500, 1, 1), 0, 50)},
       400,
       {50}},
      {"nothing to shrink with a zero factor: the line overflows",
       {FlexTestItem(300, 0, 0), FlexTestItem(300, 0, 0)},
       400,
       {300, 300}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // The table is const and the resolver writes MainSize into the items, so each case works on a
    // copy.
    TFlexItems items = c.Items;
    ResolveFlexibleLengths(items, WholeFlexLine(items), c.Available);
    for (size_t i = 0; i < items.size(); ++i)
      EXPECT_FLOAT_EQ(items[i].MainSize, c.Sizes[i]) << i;
  }
}

// The 20 of extras leave 200 of the 220 to share, 100 each. MainSize is the size without the
// extras, which is why both items end up equal.
TEST(FlexibleLengths, MarginsBordersAndPaddingsTakeTheirRoomFirst) {
  TFlexItems items = {FlexTestItem(0, 1, 1), FlexTestItem(0, 1, 1)};
  items[0].MainExtras = 20;
  ResolveFlexibleLengths(items, WholeFlexLine(items), 220);
  EXPECT_FLOAT_EQ(items[0].MainSize, 100);
  EXPECT_FLOAT_EQ(items[1].MainSize, 100);
}

// With the extras of 10 on the second item the margin boxes are 120, 130, 60, 500 and 33.3 on a
// width of 200. They break into 120, then 130 + 60 = 190, then 500, then 33.3.
TEST(FlexLines, WrapWhereTheNextMarginBoxNoLongerFits) {
  TFlexItems items = {FlexTestItem(120, 0, 1), FlexTestItem(120, 0, 1),
                      FlexTestItem(60, 0, 1), FlexTestItem(500, 0, 1),
                      FlexTestItem(100.0f / 3, 0, 1)};
  items[1].MainExtras = 10;
  const TFlexLines wrapped = BreakFlexLines(items, 200, true);
  ASSERT_EQ(wrapped.size(), 4u);
  EXPECT_EQ(wrapped[0].Count, 1u); // 120 + 130 is too wide
  EXPECT_EQ(wrapped[1].Count, 2u); // 130 + 60 fits
  EXPECT_EQ(wrapped[2].First, 3u); // too wide for any line, on one of its own
  EXPECT_EQ(wrapped[2].Count, 1u);
  // Without wrapping everything stays on one line, however far it overflows.
  EXPECT_EQ(BreakFlexLines(items, 200, false).size(), 1u);
  // No items give no lines at all, not one empty line, so callers can't count on a first line.
  EXPECT_TRUE(BreakFlexLines({}, 200, true).empty());
  // Thirds that fill the line exactly stay on it.
  const TFlexItems thirds(3, FlexTestItem(100.0f / 3, 0, 1));
  // A third of 100 has no exact float value, so this also pins that rounding in the running sum
  // doesn't push the last item to a second line.
  EXPECT_EQ(BreakFlexLines(thirds, 100, true).size(), 1u);
}

// The main positions JustifyFlexLine gives two items of 50 on a line of
// Available.
std::vector<float> JustifiedPair(TFlexAlign Justify, float Available,
                                 bool AutoStart = false) {
  // The base sizes stay 0 and MainSize is set by hand, because justification works from the
  // resolved size. This keeps ResolveFlexibleLengths out of the test.
  TFlexItems items = {FlexTestItem(0, 0, 1), FlexTestItem(0, 0, 1)};
  for (TFlexItem &item : items)
    item.MainSize = 50;
  items[1].AutoMarginMainStart = AutoStart;
  JustifyFlexLine(items, WholeFlexLine(items), Available, Justify);
  return {items[0].MainPos, items[1].MainPos};
}

// Two items of 50 leave 100 free on a line of 200. Space-around gives each item 50, half on either
// side: the first starts at 25, the second at 25 + 50 + 50 = 125. Space-evenly on 250 splits 150
// into three gaps of 50, giving 50 and 150.
TEST(FlexJustify, SpreadsTheFreeSpaceOrLetsAutoMarginsTakeIt) {
  EXPECT_EQ(JustifiedPair(faFlexStart, 200), (std::vector<float>{0, 50}));
  EXPECT_EQ(JustifiedPair(faFlexEnd, 200), (std::vector<float>{100, 150}));
  EXPECT_EQ(JustifiedPair(faCenter, 200), (std::vector<float>{50, 100}));
  EXPECT_EQ(JustifiedPair(faSpaceBetween, 200), (std::vector<float>{0, 150}));
  EXPECT_EQ(JustifiedPair(faSpaceAround, 200), (std::vector<float>{25, 125}));
  EXPECT_EQ(JustifiedPair(faSpaceEvenly, 250), (std::vector<float>{50, 150}));
  // An auto margin takes all the room before any justification.
  EXPECT_EQ(JustifiedPair(faCenter, 200, true), (std::vector<float>{0, 150}));
  // Without room the space-* keywords start at the start; center still centres
  // the overflow.
  EXPECT_EQ(JustifiedPair(faSpaceBetween, 80), (std::vector<float>{0, 50}));
  EXPECT_EQ(JustifiedPair(faSpaceAround, 80), (std::vector<float>{0, 50}));
  EXPECT_EQ(JustifiedPair(faSpaceEvenly, 80), (std::vector<float>{0, 50}));
  // The free space is 80 - 100 = -20, and half of it goes before the first item, which therefore
  // starts at -10.
  EXPECT_EQ(JustifiedPair(faCenter, 80), (std::vector<float>{-10, 40}));
}

// The cross size counts as definite, so a stretched item keeps it unless the test turns
// CrossSizeAuto back on.
TFlexItem CrossTestItem(float Cross, TFlexAlign Align) {
  TFlexItem item;
  item.CrossSize = Cross;
  item.CrossSizeAuto = false;
  item.Align = Align;
  return item;
}

TEST(FlexCross, LinesFitTheirItemsAndTheirBaselines) {
  TFlexItems items = {CrossTestItem(30, faFlexStart),
                      CrossTestItem(20, faBaseline),
                      CrossTestItem(20, faBaseline)};
  items[1].Baseline = 15;
  items[2].Baseline = 5;
  TFlexLines lines = {{0, 3}};
  // A negative size means that the container has no definite cross size, so the line is sized from
  // its items.
  SizeFlexLines(items, lines, -1);
  // 15 above the shared baseline and 15 below it.
  EXPECT_FLOAT_EQ(lines[0].CrossSize, 30);
  // The first item is 30 high itself and would hide a wrong baseline sum. On a line of their own,
  // the two items of 20 reach 30 only through their baselines: 15 above from one, 20 - 5 = 15
  // below from the other.
  lines = {{0, 1}, {1, 2}};
  SizeFlexLines(items, lines, -1);
  EXPECT_FLOAT_EQ(lines[1].CrossSize, 30);
  EXPECT_FLOAT_EQ(lines[1].Baseline, 15);
  AlignFlexItems(items, lines, false);
  // Its own baseline is at 5 and the line's at 15, so the item moves down by 10 to meet it.
  EXPECT_FLOAT_EQ(items[2].CrossPos, lines[1].CrossPos + 10);
  // A single line takes the container's definite cross size.
  lines = {{0, 3}};
  SizeFlexLines(items, lines, 100);
  EXPECT_FLOAT_EQ(lines[0].CrossSize, 100);
}

TEST(FlexCross, UnderWrapReverseBaselineItemsGoToTheFarSideAsOneGroup) {
  TFlexItems items = {CrossTestItem(100, faFlexStart),
                      CrossTestItem(20, faBaseline),
                      CrossTestItem(40, faBaseline)};
  items[1].Baseline = items[2].Baseline = 15;
  TFlexLines lines = {{0, 3}};
  SizeFlexLines(items, lines, -1);
  AlignFlexItems(items, lines, false);
  EXPECT_FLOAT_EQ(items[1].CrossPos, 0);
  EXPECT_FLOAT_EQ(items[2].CrossPos, 0);
  // The group is 40 deep: 15 above the baseline, 25 below it.
  AlignFlexItems(items, lines, true);
  EXPECT_FLOAT_EQ(items[0].CrossPos, 0);
  EXPECT_FLOAT_EQ(items[1].CrossPos, 60);
  EXPECT_FLOAT_EQ(items[2].CrossPos, 60);
}

// The lines take 50 of 100. Stretching adds 25 to each, so they become 45 and 55 and the second
// starts at 45. Reversed, they stack from the far end: 100 - 20 = 80, then 80 - 30 = 50.
TEST(FlexCross, ContentAlignmentSpreadsLinesFromEitherEnd) {
  TFlexLines lines = {{0, 1, 20}, {1, 1, 30}};
  AlignFlexContent(lines, 100, faStretch, false);
  EXPECT_FLOAT_EQ(lines[0].CrossSize, 45);
  EXPECT_FLOAT_EQ(lines[1].CrossPos, 45);
  // Stretching has written new sizes into the lines, so the second part starts from fresh ones.
  lines = {{0, 1, 20}, {1, 1, 30}};
  AlignFlexContent(lines, 100, faFlexStart, true);
  EXPECT_FLOAT_EQ(lines[0].CrossPos, 80);
  EXPECT_FLOAT_EQ(lines[1].CrossPos, 50);
}

TEST(FlexCross, ItemsStretchWithinTheirLimitsOrGoWhereTheirAlignmentSays) {
  TFlexItems items = {CrossTestItem(10, faStretch), CrossTestItem(10, faCenter),
                      CrossTestItem(10, faFlexEnd),
                      CrossTestItem(10, faStretch)};
  items[0].CrossSizeAuto = items[3].CrossSizeAuto = true;
  items[0].CrossExtras = 4;
  items[3].MaxCross = 25;
  // The line covers four items, is 40 deep and starts at 5, so each expected position includes
  // that offset.
  const TFlexLines lines = {{0, 4, 40, 5}};
  AlignFlexItems(items, lines, false);
  // Stretching fills the line less the item's extras, 40 - 4 = 36, while the last item stops at
  // its maximum of 25. The centred item sits at 5 + (40 - 10) / 2 = 20, the one at the end at 5 +
  // 40 - 10 = 35.
  EXPECT_FLOAT_EQ(items[0].CrossSize, 36);
  EXPECT_FLOAT_EQ(items[1].CrossPos, 20);
  EXPECT_FLOAT_EQ(items[2].CrossPos, 35);
  EXPECT_FLOAT_EQ(items[3].CrossSize, 25);
  // Under wrap-reverse the cross start is the line's far side.
  AlignFlexItems(items, lines, true);
  // The sides swap: flex-end now means the line's near edge at 5, and the item stretched to 25
  // hangs from the far edge at 5 + 40 - 25 = 20.
  EXPECT_FLOAT_EQ(items[2].CrossPos, 5);
  EXPECT_FLOAT_EQ(items[3].CrossPos, 20);
}

} // namespace
} // namespace vexo::tests
