// The scroll bar's range rules, the clamping of its position and its change event.
#include "vexo/vcl/scroll_bar.h"

#include <gtest/gtest.h>

#include <functional>

#include "vexo/rtl/exceptions.h"
#include "vexo/win/system.h"

namespace vexo::vcl {
namespace {

// Checks how a scroll bar keeps its range, page size and position consistent. A table of steps
// tries the range setters, where a refused value must raise and leave all four properties as they
// were; the other tests follow the position as it is clamped, the change event and the default
// thickness. The order of setters matters, since each call is checked against the values already
// in place.
struct TRangeCase {
  const char* Name;
  std::function<void(TScrollBar&)> Steps;
  bool Raises;
};

// Every case starts from Min 0, Max 100, PageSize 10, Position 40.
TEST(ScrollBar, RangeRulesRaiseAndChangeNothing) {
  const TRangeCase cases[] = {
      {"max below min", [](TScrollBar& b) { b.SetMax(-1); }, true},
      {"max below page size", [](TScrollBar& b) { b.SetMax(9); }, true},
      {"page size above max - min + 1", [](TScrollBar& b) { b.SetPageSize(102); }, true},
      {"min above max", [](TScrollBar& b) { b.SetMin(101); }, true},
      {"page size up to max", [](TScrollBar& b) { b.SetPageSize(100); }, false},
      {"a smaller max with the page size first", [](TScrollBar& b) { b.SetPageSize(0), b.SetMax(5); }, false},
      // The order the element's bars use: page size 0, then the new maximum, then the new page.
      {"page size 0, max, page size",
       [](TScrollBar& b) { b.SetPageSize(0), b.SetMax(300), b.SetPageSize(300); }, false},
  };
  for (const TRangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScrollBar bar(nullptr);
    bar.SetPageSize(10);
    bar.SetPosition(40);
    if (c.Raises) {
      // Caught by hand instead of with EXPECT_THROW, so that the message can be compared too.
      try {
        c.Steps(bar);
        ADD_FAILURE() << "no exception";
      } catch (const rtl::EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Scroll bar property out of range");
      }
      EXPECT_EQ(bar.Min(), 0);
      EXPECT_EQ(bar.Max(), 100);
      EXPECT_EQ(bar.PageSize(), 10);
      EXPECT_EQ(bar.Position(), 40);
    } else {
      EXPECT_NO_THROW(c.Steps(bar));
    }
  }
}

TEST(ScrollBar, PositionIsClampedToTheLastWholePage) {
  TScrollBar bar(nullptr);
  bar.SetMax(100);
  bar.SetPageSize(30);
  bar.SetPosition(500);
  // The last page of 30 covers 71 to 100, so the limit is 100 - 30 + 1.
  EXPECT_EQ(bar.Position(), 71);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetPageSize(0);
  bar.SetPosition(500);
  EXPECT_EQ(bar.Position(), 100) << "without a page the last position is Max";
  bar.SetMax(50);
  EXPECT_EQ(bar.Position(), 50) << "a smaller range takes the position with it";
  // Min rises while Max is still 50; Max then comes down to meet it, leaving 10 as the one
  // possible position.
  bar.SetMin(10);
  bar.SetMax(10);
  EXPECT_EQ(bar.Position(), 10);
}

TEST(ScrollBar, OnChangeRunsOncePerChangeOfPosition) {
  TScrollBar bar(nullptr);
  int changes = 0;
  bar.OnChange = [&](rtl::TObject* Sender) {
    EXPECT_EQ(Sender, &bar);
    ++changes;
  };
  bar.SetPosition(20);
  EXPECT_EQ(changes, 1);
  bar.SetPosition(20);
  bar.SetPosition(1000);  // clamped to 100
  // Clamps to 100 again, where the bar already stands, so no second event follows.
  bar.SetPosition(1000);
  EXPECT_EQ(changes, 2);
  bar.SetMax(60);  // moves the position
  EXPECT_EQ(changes, 3);
  bar.SetLargeChange(7);
  bar.SetSmallChange(2);
  EXPECT_EQ(changes, 3);
}

TEST(ScrollBar, ThicknessComesFromTheSystemMetric) {
  // The metric is shared by the whole process and must be set before the bar is made. It is put
  // back below, and the checks between are EXPECTs, so a failed one does not skip that.
  win::SetSystemMetrics(win::SM_CXVSCROLL, 21);
  TScrollBar bar(nullptr);
  EXPECT_EQ(bar.Height(), 17) << "horizontal by default";
  bar.SetKind(sbVertical);
  EXPECT_EQ(bar.Width(), 21);
  // Turned upright, the bar has its long side of 121 as its height.
  EXPECT_EQ(bar.Height(), 121);
  win::SetSystemMetrics(win::SM_CXVSCROLL, 17);
  EXPECT_EQ(win::GetSystemMetrics(win::SM_CXVSCROLL), 17);
  EXPECT_EQ(win::GetSystemMetrics(99), 0);
}

}  // namespace
}  // namespace vexo::vcl
