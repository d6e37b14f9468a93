// The designer's sizing handles: the zone of each handle to its last pixel, the order in which
// overlapping zones are tried, and the cursors.
#include <gtest/gtest.h>

#include "vexo/view/input/hit_test.h"

namespace vexo {
namespace {

TEST(SizingHandles, ZonesReachFiveOutsideAndTenInside) {
  // Centre column x 150, middle row y 130.
  const rtl::TRectF R{100, 100, 200, 160};
  const struct {
    float X, Y;
    TSizingPointType Handle;
  } cases[] = {
      {95, 95, spLT},     {110, 110, spLT},   {94, 95, spNone},   {111, 111, spNone}, {95, 94, spNone},
      {95, 165, spLB},    {110, 150, spLB},   {110, 149, spNone}, {95, 166, spNone},  {205, 95, spRT},
      {190, 110, spRT},   {189, 110, spNone}, {206, 95, spNone},  {205, 165, spRB},   {190, 150, spRB},
      {100, 125, spLM},   {100, 135, spLM},   {100, 124, spNone}, {100, 136, spNone}, {145, 95, spMT},
      {155, 110, spMT},   {144, 100, spNone}, {156, 100, spNone}, {200, 130, spRM},   {205, 135, spRM},
      {206, 130, spNone}, {150, 150, spMB},   {150, 165, spMB},   {150, 166, spNone}, {150, 130, spNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SizingPointAt(R, c.X, c.Y), c.Handle) << c.X << ", " << c.Y;
}

TEST(SizingHandles, CornersWinAndLeftTopIsTriedFirst) {
  // A box so small that every zone overlaps: each corner beats the middles, left-top beats all.
  const rtl::TRectF tiny{0, 0, 12, 12};
  EXPECT_EQ(SizingPointAt(tiny, 6, 6), spLT);
  EXPECT_EQ(SizingPointAt(tiny, 6, 16), spLB);
  EXPECT_EQ(SizingPointAt(tiny, 16, 6), spRT);
  EXPECT_EQ(SizingPointAt(tiny, 16, 16), spRB);
  // A narrow box: the left and right zones meet the middle row from either side of the centre.
  const rtl::TRectF narrow{0, 0, 20, 100};
  EXPECT_EQ(SizingPointAt(narrow, 8, 50), spLM);
  EXPECT_EQ(SizingPointAt(narrow, 12, 50), spRM);
}

TEST(SizingHandles, Cursors) {
  const struct {
    TSizingPointType Handle;
    rtl::TCursor Cursor;
  } cases[] = {
      {spNone, rtl::crDefault}, {spLT, rtl::crSizeNWSE}, {spRB, rtl::crSizeNWSE},
      {spMT, rtl::crSizeNS},    {spMB, rtl::crSizeNS},   {spRT, rtl::crSizeNESW},
      {spLB, rtl::crSizeNESW},  {spLM, rtl::crSizeWE},   {spRM, rtl::crSizeWE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SizingPointCursor(c.Handle), c.Cursor) << static_cast<int>(c.Handle);
  EXPECT_EQ(ElementCursorToCursor(ecCrossHair), rtl::crCross);
  EXPECT_EQ(ElementCursorToCursor(ecPointer), rtl::crHandPoint);
  EXPECT_EQ(ElementCursorToCursor(ecText), rtl::crIBeam);
  EXPECT_EQ(ElementCursorToCursor(ecAuto), rtl::crDefault);
  EXPECT_EQ(ElementCursorToCursor(ecDefault), rtl::crDefault);
}

TEST(SizingHandles, EdgesEachHandleMoves) {
  EXPECT_TRUE(HandleSizesWidth(spLM) && !HandleSizesHeight(spLM));
  EXPECT_TRUE(HandleSizesHeight(spMB) && !HandleSizesWidth(spMB));
  EXPECT_TRUE(HandleSizesWidth(spRB) && HandleSizesHeight(spRB));
  EXPECT_FALSE(HandleSizesWidth(spNone) || HandleSizesHeight(spNone));
  EXPECT_TRUE(HandleMovesLeft(spLB) && HandleMovesBottom(spLB) && !HandleMovesRight(spLB) &&
              !HandleMovesTop(spLB));
}

}  // namespace
}  // namespace vexo
