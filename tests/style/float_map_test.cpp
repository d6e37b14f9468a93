// The float map: bands of one side, the searches for room beside floats, and floats passed on to
// the maps of enclosing containers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

#include "float_map_reference.h"
#include "styled_test_node.h"
#include "vexo/style/node/float_map.h"

namespace vexo::tests {
namespace {

using Bands = std::vector<TBlockSideRec>;

// Adds the bands one by one in the order listed, since what a band does depends on those already
// there.
TBlockSide SideOf(std::initializer_list<TBlockSideRec> Added) {
  TBlockSide side;
  for (const TBlockSideRec& band : Added)
    side.AddBlock(band.Top, band.Bottom, band.Offset);
  return side;
}

TEST(BlockSide, AddBlockKeepsTheLargestOffsetOfEveryRow) {
  struct Case {
    const char* Name;
    std::initializer_list<TBlockSideRec> Added;
    Bands Expected;
  } const cases[] = {
      {"a wider float inside splits the band",
       {{0, 50, 100}, {20, 30, 150}},
       {{0, 20, 100}, {20, 30, 150}, {30, 50, 100}}},
      {"the same band twice keeps the larger offset", {{0, 50, 80}, {0, 50, 60}}, {{0, 50, 80}}},
      {"a negative top is stored as 0", {{-20, 10, 30}}, {{0, 10, 30}}},
      {"no width, no rows, or rows above 0 add nothing",
       {{0, 10, 0}, {5, 5, 30}, {-10, -2, 30}, {8, 3, 30}},
       {}},
      {"bands are kept in order",
       {{50, 60, 10}, {0, 10, 20}, {20, 30, 30}},
       {{0, 10, 20}, {20, 30, 30}, {50, 60, 10}}},
      {"gaps between bands take the new offset",
       {{10, 20, 50}, {30, 40, 50}, {0, 50, 20}},
       {{0, 10, 20}, {10, 20, 50}, {20, 30, 20}, {30, 40, 50}, {40, 50, 20}}},
      // A narrower float over a wider one leaves the wider offset on its rows.
      {"a narrower float inside changes nothing",
       {{0, 50, 100}, {20, 30, 60}},
       {{0, 20, 100}, {20, 30, 100}, {30, 50, 100}}},
      {"a float over several bands keeps each band's larger offset",
       {{0, 10, 50}, {10, 20, 300}, {0, 30, 100}},
       {{0, 10, 100}, {10, 20, 300}, {20, 30, 100}}},
  };
  // Lists are compared band by band, so split points count too. A narrower float at 20 to 30
  // inside 0 to 50 leaves three bands of offset 100, which are not joined again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SideOf(c.Added).A, c.Expected);
  }
}

TEST(BlockSide, QueriesOfOneSide) {
  TBlockSide side = SideOf({{5, 20, 50}, {20, 30, 80}, {40, 45, 80}, {45, 60, 10}});
  // Ranges and bands exclude their bottom row. Rows 0 to 5 miss the band starting at 5, and one
  // more row meets it.
  EXPECT_EQ(side.MaxOffset(0, 5), 0);
  EXPECT_EQ(side.MaxOffset(0, 6), 50);
  EXPECT_EQ(side.MaxOffset(19, 25), 80);
  EXPECT_EQ(side.MaxOffset(30, 40), 0);
  EXPECT_EQ(side.MaxOffset(25, 25), 80) << "an empty range meets the band holding its top";
  EXPECT_EQ(side.MaxOffset(30, 30), 0);
  EXPECT_EQ(side.ClearTop(), 60);
  // The y value is the bottom of the band 40 to 45, not its top. MaxTop is also 45, but there it
  // is the top of the band 45 to 60.
  EXPECT_EQ(side.MaxOffsetBlock(), (rtl::TPoint{80, 45})) << "the last of the widest bands";
  EXPECT_EQ(side.MaxTop, 45);
  side.Clear();
  EXPECT_TRUE(side.Empty());
  EXPECT_EQ(side.ClearTop(), 0);
  EXPECT_EQ(side.MaxTop, 0);
  EXPECT_EQ(side.MaxOffsetBlock(), (rtl::TPoint{0, 0}));
}

// The search remembers its last answer; whatever the order of the rows asked and the bands added
// between questions, it answers as a plain search over the bands does.
TEST(BlockSide, FirstBandBelowAgreesWithAPlainSearchInAnyOrder) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 random(75);
  TBlockSide side;
  // Returns the index of the first band ending below y, or the number of bands if there is none. A
  // row in a gap gets the band after the gap. This relies on the bands being in order.
  const auto plain = [&side](int64_t y) {
    size_t i = 0;
    while (i < side.A.size() && side.A[i].Bottom <= y)
      ++i;
    return i;
  };
  for (int round = 0; round < 40; ++round) {
    const int32_t top = static_cast<int32_t>(random() % 400);
    side.AddBlock(top, top + 1 + static_cast<int32_t>(random() % 40),
                  1 + static_cast<int32_t>(random() % 90));
    std::vector<int64_t> rows;
    // Tops reach 399 and heights 40, so no band ends below 439. Rows from -2 to near 450 therefore
    // also ask above and below all bands.
    for (int64_t y = -2; y < 450; y += 1 + static_cast<int64_t>(random() % 7))
      rows.push_back(y);
    // Rounds take turns asking downwards, upwards and shuffled. The same side is kept throughout,
    // so an answer remembered before AddBlock would show if it went stale.
    if (round % 3 == 1) std::reverse(rows.begin(), rows.end());
    if (round % 3 == 2) std::shuffle(rows.begin(), rows.end(), random);
    for (const int64_t y : rows)
      ASSERT_EQ(side.FirstBandBelow(y), plain(y)) << "row " << y << ", round " << round;
  }
}

TEST(BlockSide, AssignMovesIntoAnInnerBox) {
  const TBlockSide outer = SideOf({{0, 10, 40}, {10, 30, 15}, {30, 50, 100}, {60, 70, 50}});
  TBlockSide inner = SideOf({{0, 5, 5}});
  // Assign replaces the old content and subtracts 15 from offsets and 20 from rows: {30, 50, 100}
  // becomes {10, 30, 85}, and {60, 70, 50} becomes {40, 50, 35}.
  inner.Assign(outer, 15, 20);
  // The first band ends above the inner box, the second is no wider than its offset.
  EXPECT_EQ(inner.A, (Bands{{10, 30, 85}, {40, 50, 35}}));
  // MaxTop is 0 although the copied bands start at 10 and 40, so after Assign it can't be taken
  // for the largest top in A.
  EXPECT_EQ(inner.MaxTop, 0);
  inner.Assign(outer, 0, 5);
  EXPECT_EQ(inner.A.front(), (TBlockSideRec{0, 5, 40})) << "a top above the box is clamped to 0";
}

// In the gap case a box 200 wide starts at 5, where 400 - 300 leaves 100, so it moves to 10. With
// height 30 it ends at 40, just touching the next band. With 31 it meets that band and goes on to
// 50. A box as wide as the block skips even a gap tall enough for it: from 0 it goes to 60, past
// the free rows 10 to 50.
TEST(BlockSide, YBesideOneSide) {
  struct Case {
    const char* Name;
    std::initializer_list<TBlockSideRec> Added;
    int32_t AWidth, StartY, Height, BlockWidth;
    int32_t Y, NewOffset;
  } const cases[] = {
      {"narrow box fits beside the float", {{0, 100, 300}}, 50, 0, 20, 400, 0, 300},
      {"wide box goes below", {{0, 100, 300}}, 150, 0, 20, 400, 100, 0},
      {"as wide as the block goes below every float", {{0, 10, 5}, {50, 60, 5}}, 400, 0, 20, 400, 60, 0},
      {"fits in the gap above a band", {{0, 10, 300}, {40, 50, 300}}, 200, 5, 30, 400, 10, 0},
      {"a box reaching into the next band moves below it",
       {{0, 10, 300}, {40, 50, 300}},
       200,
       5,
       31,
       400,
       50,
       0},
      // A box taller than the first band must not take its offset over the second.
      {"a tall box takes the widest band it meets", {{0, 10, 50}, {10, 100, 200}}, 100, 0, 50, 300, 0, 200},
      {"below the floats nothing changes", {{0, 10, 300}}, 200, 10, 5, 400, 10, 0},
      {"a box without height at a band's top", {{10, 20, 300}}, 200, 10, 0, 400, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // No case expects -1, so a search that leaves the offset unset fails.
    int32_t offset = -1;
    EXPECT_EQ(SideOf(c.Added).Y(c.AWidth, c.StartY, c.Height, c.BlockWidth, offset), c.Y);
    EXPECT_EQ(offset, c.NewOffset);
  }
}

// A map whose container is a root node with the given content width.
struct FloatMapFixture : ::testing::Test {
  TTestStyledNode Root;
  // Must stay declared after Root, from which it is initialized.
  TBlockFloats& Map = Root.GetFloatMap();

  explicit FloatMapFixture(float Width = 400) {
    // The root is its own container, so passing floats outwards has to stop here instead of going
    // round.
    Root.Container = &Root;
    // The map exists before the width is set. That works because Clear and the searches read the
    // width from the container again.
    Root.InnerWidth = Width;
  }
};

struct BlockFloats : FloatMapFixture {};

// In the third case 400 - 100 - 150 leaves 150 for a box of 200. The right band ends first, at 30,
// where 300 are free, so the answer is 30 with offsets 100 and 0. Clearing comes before the search
// for room: clear left starts it at 50, where the right side's 100 still leaves 300. In the last
// case each stretch down to 5000 is overfull, the tightest by 200 + 210 = 410 against 400.
TEST_F(BlockFloats, YBetweenBothSides) {
  struct Case {
    const char* Name;
    std::initializer_list<TBlockSideRec> Left, Right;
    int32_t AWidth, StartY, Height;
    bool ClearLeft, ClearRight;
    int32_t Y, OffsetLeft, OffsetRight;
  } const cases[] = {
      {"no floats", {}, {}, 100, 7, 10, false, false, 7, 0, 0},
      {"room between the floats", {{0, 50, 100}}, {{0, 50, 100}}, 200, 0, 10, false, false, 0, 100, 100},
      {"down to where a band ends", {{0, 50, 100}}, {{0, 30, 150}}, 200, 0, 10, false, false, 30, 100, 0},
      {"wider than the block: below both", {{0, 50, 10}}, {{0, 80, 10}}, 401, 0, 10, false, false, 80, 0, 0},
      {"clear left, then beside the right side",
       {{0, 50, 100}},
       {{0, 80, 100}},
       200,
       0,
       10,
       true,
       false,
       50,
       0,
       100},
      {"clear right, then beside the left side",
       {{0, 50, 300}},
       {{0, 80, 100}},
       50,
       0,
       10,
       false,
       true,
       80,
       0,
       0},
      {"clear both", {{0, 50, 100}}, {{0, 80, 100}}, 10, 0, 10, true, true, 80, 0, 0},
      {"left side only", {{0, 50, 300}}, {}, 150, 20, 10, false, false, 50, 0, 0},
      {"right side only", {}, {{0, 50, 100}}, 150, 20, 10, false, false, 20, 0, 100},
      // Nothing fits beside floats on both sides down to 5000: the box goes below them.
      {"narrowed everywhere", {{0, 5000, 250}}, {{0, 5000, 250}}, 10, 0, 10, false, false, 5000, 0, 0},
      {"narrowed down to 5000 in many bands",
       {{0, 2000, 250}, {2000, 5000, 200}},
       {{0, 4000, 250}, {4000, 4500, 300}, {4500, 5000, 210}},
       10,
       0,
       10,
       false,
       false,
       5000,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // One map serves all cases, so bands of the previous case have to go first.
    Map.Clear();
    for (const TBlockSideRec& band : c.Left)
      Map.LeftSide.AddBlock(band.Top, band.Bottom, band.Offset);
    for (const TBlockSideRec& band : c.Right)
      Map.RightSide.AddBlock(band.Top, band.Bottom, band.Offset);
    int32_t left = -1, right = -1;
    EXPECT_EQ(Map.Y(c.AWidth, c.StartY, c.Height, left, right, c.ClearLeft, c.ClearRight), c.Y);
    EXPECT_EQ(left, c.OffsetLeft);
    EXPECT_EQ(right, c.OffsetRight);
  }
}

TEST_F(BlockFloats, MaxWidthNeverBelowZero) {
  Map.LeftSide.AddBlock(0, 50, 300);
  Map.RightSide.AddBlock(20, 40, 150);
  int32_t left, right;
  EXPECT_EQ(Map.MaxWidth(0, 10, left, right), 100);
  EXPECT_EQ(left, 300);
  EXPECT_EQ(right, 0);
  // The second argument is a height: rows 10 to 30 meet the right band starting at 20. 400 - 300 -
  // 150 is -50 and comes back as 0, while the offset is still reported in full.
  EXPECT_EQ(Map.MaxWidth(10, 20, left, right), 0);
  EXPECT_EQ(right, 150);
  EXPECT_EQ(Map.MaxWidth(50, 20, left, right), 400);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(Map.MaxTop(), 20);
}

TEST_F(BlockFloats, ClearAndSearchesRefreshFromTheContainer) {
  Root.OuterRect = {0, 12, 300, 100};
  Root.InnerWidth = 300.5f;
  Root.InnerHeight = 80.5f;
  Map.LeftSide.AddBlock(0, 10, 10);
  Map.Clear();
  EXPECT_TRUE(Map.LeftSide.Empty());
  EXPECT_EQ(Map.BlockWidth, 300);
  EXPECT_EQ(Map.BlockTop, 24) << "the content top in document pixels";
  // 24 + 80.5 is 104.5, stored as 104, just as the width 300.5 is stored as 300.
  EXPECT_EQ(Map.BlockBottom, 104);
  Root.InnerWidth = 250;
  Root.InnerHeight = 10;
  Root.OuterRect.Top = 0;
  int32_t left, right;
  // A search refreshes the width and the bottom (24 + 10 = 34) but not the top. BlockTop stays 24
  // although the rectangle has moved, so code needing a new top has to call Clear.
  Map.Y(10, 0, 10, left, right, false, false);
  EXPECT_EQ(Map.BlockWidth, 250);
  EXPECT_EQ(Map.BlockBottom, 34);
  EXPECT_EQ(Map.BlockTop, 24);
  Root.InnerWidth = 200;
  EXPECT_EQ(Map.MaxWidth(0, 10, left, right), 200);
}

TEST_F(BlockFloats, HugeValuesSaturate) {
  TTestStyledNode& huge = *Root.Add(u"img");
  huge.Style().Float = fLeft;
  // The rectangle is 2e30 wide and 1e30 high, far beyond int32_t. Both the offset and the bottom
  // must stop at the largest value.
  huge.OuterRect = {-1e30f, 0, 1e30f, 1e30f};
  Map.AddBlock(huge);
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(Map.LeftSide.A, (Bands{{0, kMax, kMax}}));
  int32_t left, right;
  // Top plus height exceeds int32_t here, so the sum must not wrap. Row kMax - 1 is still inside
  // the band, which leaves no width.
  EXPECT_EQ(Map.MaxWidth(kMax - 1, kMax, left, right), 0);
  EXPECT_EQ(Map.Y(10, 0, kMax, left, right, false, false), kMax);
  huge.Style().Float = fRight;
  // Top and bottom both saturate to the same value, which leaves a band without rows.
  huge.OuterRect = {-1e30f, 1e30f, 1e30f, 2e30f};
  Map.AddBlock(huge);
  EXPECT_TRUE(Map.RightSide.Empty()) << "rows beyond the range cover no pixel";
  TBlockSide inner;
  // Subtracting the smallest int32_t moves row 0 to 2147483648, one past the largest value.
  // Negating the delta in 32 bits would overflow.
  inner.Assign(Map.LeftSide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min());
  EXPECT_TRUE(inner.A.empty()) << "moved beyond the range";
}

TEST_F(BlockFloats, AFloatWithoutHeightOrWidthAddsNothing) {
  TTestStyledNode& box = *Root.Add(u"div");
  box.Style().Float = fLeft;
  // The first rectangle has equal top and bottom, the second equal left and right.
  for (const rtl::TRectF& r : {rtl::TRectF{0, 10, 50, 10}, rtl::TRectF{20, 0, 20, 30}}) {
    box.OuterRect = r;
    Map.AddBlock(box);
  }
  // The box now has a real area, so what keeps it out of the map is that it doesn't float.
  box.Style().Float = fNone;
  box.OuterRect = {0, 0, 50, 50};
  Map.AddBlock(box);
  EXPECT_TRUE(Map.LeftSide.Empty() && Map.RightSide.Empty());
}

TEST_F(BlockFloats, NodeAccessWithoutAndWithAMap) {
  TTestStyledNode node;
  // These queries must come before GetFloatMap, which creates the map. Without one they answer 0,
  // and the null check shows that asking doesn't create it.
  EXPECT_EQ(node.GetLeft(0, 10), 0);
  EXPECT_EQ(node.GetRightClearTop(nullptr), 0);
  EXPECT_EQ(node.FloatMapOrNull(), nullptr);
  node.GetFloatMap().LeftSide.AddBlock(0, 20, 30);
  node.FloatMap().RightSide.AddBlock(5, 25, 40);
  EXPECT_EQ(&node.FloatMap(), node.FloatMapOrNull());
  EXPECT_EQ(node.FloatMap().Container, &node);
  EXPECT_EQ(node.GetLeft(0, 10), 30);
  // The right band starts at row 5, which the range 0 to 5 excludes.
  EXPECT_EQ(node.GetRight(0, 5), 0);
  EXPECT_EQ(node.GetLeftClearTop(nullptr), 20);
  EXPECT_EQ(node.GetRightClearTop(&node), 25);
}

// Seeded random sequences of additions (negative tops, empty and overlapping bands), moves and
// clears, with every query compared against the row-by-row reference.
struct AgainstReference : FloatMapFixture {
  // The reference is given its width by hand. It has to equal the fixture's 600, or the two would
  // disagree about the free room.
  AgainstReference() : FloatMapFixture(600) { Reference.BlockWidth = 600; }

  TReferenceFloats Reference;
  std::mt19937 Random{20261214};
  // Both ends are included. Every draw comes from the one generator, so adding, removing or
  // reordering a call changes all later steps of the test.
  int32_t Next(int32_t From, int32_t To) { return std::uniform_int_distribution<int32_t>(From, To)(Random); }

  // Both sides get the same three numbers. The draws are made once, before either call, to keep
  // the two in step.
  void AddRandomBand(TBlockSide& Side, TReferenceSide& Expected) {
    const int32_t top = Next(-300, 6000);
    const int32_t bottom = top + Next(-20, 800);
    const int32_t offset = Next(-20, 500);
    Side.AddBlock(top, bottom, offset);
    Expected.AddBlock(top, bottom, offset);
  }

  void CheckMap() {
    for (int32_t query = 0; query < 16; ++query) {
      // Widths go up to 650, so some boxes are wider than the block's 600. Each clear flag is set
      // in about one query of six.
      const TFloatQuery q{.StartY = Next(-50, 6500),
                          .Height = Next(0, 300),
                          .AWidth = Next(1, 650),
                          .ClearLeft = Next(0, 5) == 0,
                          .ClearRight = Next(0, 5) == 0};
      // An empty string means agreement; otherwise the text shows up in the failure.
      ASSERT_EQ(MapDisagreement(Map, Reference, q), "");
    }
  }
};

TEST_F(AgainstReference, RandomSequences) {
  for (int32_t sequence = 0; sequence < 60; ++sequence) {
    SCOPED_TRACE(sequence);
    Map.Clear();
    Reference.LeftSide.Clear();
    Reference.RightSide.Clear();
    for (int32_t step = 0; step < 40; ++step) {
      // Of 20 values, 0 to 15 add a band (even left, odd right), 16 to 18 copy the left side over
      // the right, and 19 clears the left side.
      const int32_t what = Next(0, 19);
      if (what < 16) {
        if (what % 2 == 0)
          AddRandomBand(Map.LeftSide, Reference.LeftSide);
        else
          AddRandomBand(Map.RightSide, Reference.RightSide);
      } else if (what < 19) {
        // Into an inner box and back: a copy moved by random deltas.
        const int32_t offsetDelta = Next(-100, 200), topDelta = Next(-500, 2000);
        // The shifted copy goes through a fresh side first. The second Assign, with deltas of 0,
        // then replaces whatever the right side held, so this step also shrinks maps that would
        // otherwise keep filling.
        TBlockSide moved;
        TReferenceSide expected;
        moved.Assign(Map.LeftSide, offsetDelta, topDelta);
        expected.Assign(Reference.LeftSide, offsetDelta, topDelta);
        Map.RightSide.Assign(moved, 0, 0);
        Reference.RightSide.Assign(expected, 0, 0);
      } else {
        Map.LeftSide.Clear();
        Reference.LeftSide.Clear();
      }
      // A fatal failure inside CheckMap returns from that function alone. This wrapper ends the
      // test at the first step that disagrees.
      ASSERT_NO_FATAL_FAILURE(CheckMap());
    }
  }
}

// root (encloses its floats) > block (a plain block that passes its floats on) > floats.
struct PassedOn : FloatMapFixture {
  TTestStyledNode& Block = *Root.Add(u"div");

  PassedOn() : FloatMapFixture(500) {
    Block.Style().fDisplay = dsBlock;
    Block.Style().Padding[3].SetPixels(5);
    Block.Style().Padding[0].SetPixels(7);
    Block.Container = &Root;
    Block.OuterRect = {10, 20, 410, 220};
    // Needs the paddings and the outer rectangle set above, and the deltas below are taken from
    // its result. With paddings 5 and 7 the content box starts at 10 + 5 and 20 + 7.
    Block.CalcRects();
    Block.LeftDelta = Block.GetLeftDelta();
    Block.TopDelta = Block.GetTopDelta();
  }

  // Rect is relative to the block's content box. It has to be set before AddBlock, which reads it
  // and also passes the float on to the root's map.
  TTestStyledNode& AddFloat(TFloat Side, const rtl::TRectF& Rect) {
    TTestStyledNode& box = *Block.Add(u"img");
    box.Style().Float = Side;
    box.OuterRect = Rect;
    Block.GetFloatMap().AddBlock(box);
    return box;
  }
};

TEST_F(PassedOn, AFloatInANestedBlockShowsInTheOuterMapShifted) {
  // The block's content box is (15, 27) - (410, 220) in the root's, 395 wide.
  AddFloat(fLeft, {0, 5, 100.6f, 45.5f});
  AddFloat(fRight, {300.5f, 50, 395, 60});
  const TBlockFloats& inner = *Block.FloatMapOrNull();
  EXPECT_EQ(inner.LeftSide.A, (Bands{{5, 46, 100}}));
  EXPECT_EQ(inner.RightSide.A, (Bands{{50, 60, 94}}));
  // 27 + 45.5 and 15 + 100.6, rounded; on the right 94.5 + the 90 px between the two right edges.
  EXPECT_EQ(Map.LeftSide.A, (Bands{{32, 72, 116}}));
  EXPECT_EQ(Map.RightSide.A, (Bands{{77, 87, 184}}));
}

TEST_F(PassedOn, ABlockContainerKeepsItsFloats) {
  // Hidden overflow makes the block a block container, and the float stops at its map.
  Block.Style().OverflowX = eoHidden;
  AddFloat(fLeft, {0, 5, 100, 45});
  EXPECT_FALSE(Block.FloatMapOrNull()->LeftSide.Empty());
  EXPECT_TRUE(Map.LeftSide.Empty());
}

TEST_F(PassedOn, AddContainerFloatsTakesOverTheOuterFloats) {
  TBlockFloats& inner = Block.GetFloatMap();
  inner.AddContainerFloats();
  EXPECT_TRUE(inner.LeftSide.Empty()) << "the outer container has no map yet";
  Map.LeftSide.AddBlock(0, 30, 20);  // 5 px into the content box, 3 rows down into it
  Map.LeftSide.AddBlock(32, 72, 116);
  Map.LeftSide.AddBlock(100, 110, 15);  // no wider than the distance to the content box
  Map.RightSide.AddBlock(77, 87, 184);
  Map.RightSide.AddBlock(0, 20, 300);  // above the content box
  // This band is missing from the result below: the call replaces what the inner map held instead
  // of adding to it.
  inner.LeftSide.AddBlock(300, 310, 10);
  inner.AddContainerFloats();
  // The way inwards subtracts what the way outwards adds: 116 - 15 is 101 and rows 32 to 72 become
  // 5 to 45. On the right 184 - 90 is 94.
  EXPECT_EQ(inner.LeftSide.A, (Bands{{0, 3, 5}, {5, 45, 101}}));
  EXPECT_EQ(inner.RightSide.A, (Bands{{50, 60, 94}}));
  Block.Style().fDisplay = dsInlineBlock;
  // The floats taken over before have to go first, or the emptiness checked below would prove
  // nothing.
  inner.LeftSide.Clear();
  inner.AddContainerFloats();
  EXPECT_TRUE(inner.LeftSide.Empty()) << "a block container starts without floats";
}

TEST_F(PassedOn, AddRangePassesEachSideOutwardsOnItsOwn) {
  // The last two arguments are the left and right offsets, and 0 leaves that side alone. Outwards,
  // 30 + 15 gives 45 on the left, 40 + 90 gives 130 on the right, and the rows move by 27.
  Block.GetFloatMap().AddRange(10, 20, 30, 0);
  Block.GetFloatMap().AddRange(10, 20, 0, 40);
  // A negative offset must be dropped before it is passed on. Shifted by 15, -5 would turn into a
  // band of 10 in the root's map.
  Block.GetFloatMap().AddRange(30, 40, -5, 0);
  EXPECT_EQ(Block.FloatMapOrNull()->LeftSide.A, (Bands{{10, 20, 30}}));
  EXPECT_EQ(Map.LeftSide.A, (Bands{{37, 47, 45}}));
  EXPECT_EQ(Map.RightSide.A, (Bands{{37, 47, 130}}));
}

// 100,000 nested blocks without styles (plain blocks, which pass floats on), each contained by its
// parent, and a left float in the innermost.
TEST(PassedOnDeep, AFloatAtTheBottomOfADeepChainReachesTheRoot) {
  TTestStyledNode root;
  root.Container = &root;
  TTestStyledNode* leaf = &root;
  // At this depth a pass outwards that recursed once per container could exhaust the stack.
  for (int32_t i = 0; i < 100000; ++i) {
    auto* child = static_cast<TTestStyledNode*>(leaf->AddChild(&TTestStyledNode::StaticClass()));
    child->Container = leaf;
    child->OuterRect = {1, 0, 1, 0};  // each content box one pixel further right
    leaf = child;
  }
  TTestStyledNode& box = *leaf->Add(u"img");
  box.Style().Float = fLeft;
  box.OuterRect = {0, 0, 50, 10};
  leaf->GetFloatMap().AddBlock(box);
  // The test never asks for the root's map, so it exists only if the float arrived. The assertion
  // also guards the dereference below.
  ASSERT_NE(root.FloatMapOrNull(), nullptr);
  // 100,000 levels of one pixel plus the float's width of 50 give 100050. The tops are all 0, so
  // the rows stay 0 to 10.
  EXPECT_EQ(root.FloatMapOrNull()->LeftSide.A, (Bands{{0, 10, 100050}}));
}

}  // namespace
}  // namespace vexo::tests
