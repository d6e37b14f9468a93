/*
 * Checks the scroll bars that are part of a window's frame: when a bar shows, how positions are
 * clamped, and which WM_VSCROLL codes the mouse produces. The first tests call SetScrollInfo
 * directly and read back the client size, the log or the returned position. The ScrollBarMouse
 * tests press, move and release a headless mouse over a bar of known geometry and compare the
 * logged codes. No handler there answers by setting the position, so it stays 0 and the thumb
 * returns to the top after a drag.
 */
#include "vexo/win/scroll_bars.h"

#include <gtest/gtest.h>

#include "vexo/win/headless.h"
#include "vexo/win/system.h"
#include "window_fixture.h"

namespace vexo::win {
namespace {

using headless::TMouseButton;
using test::DrainMessages;
using test::TMessageLog;
using test::TWindowHolder;
using test::WindowAt;

// The mask names range and page alone, so a position is set only if the caller adds SIF_POS.
TScrollInfo Range(int32_t min, int32_t max, uint32_t page) {
  TScrollInfo info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = min;
  info.nMax = max;
  info.nPage = page;
  return info;
}

int32_t ClientWidth(HWND hwnd) {
  rtl::TRect client;
  GetClientRect(hwnd, client);
  return client.Right;
}

TEST(ScrollBars, ABarShowsWhileThePageIsNoLargerThanTheRangeAndResizesTheClientAtOnce) {
  TMessageLog log;
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 100, 100, log.Proc(), WS_VISIBLE | WS_VSCROLL)));
  // The bar takes 17 of the 100 pixels.
  EXPECT_EQ(ClientWidth(window.Get()), 83);

  log.Clear();
  SetScrollInfo(window.Get(), SB_VERT, Range(0, 99, 100), true);
  EXPECT_EQ(ClientWidth(window.Get()), 100) << "page = range + 1: the whole range fits";
  ASSERT_EQ(log.Only({WM_SIZE}).size(), 1u) << "sent before SetScrollInfo returned";
  // The low word of WM_SIZE's lParam is the new client width.
  EXPECT_EQ(LowWord(static_cast<uintptr_t>(log.Only({WM_SIZE})[0].LParam)), 100);
  EXPECT_TRUE(GetScrollBarRect(window.Get(), SB_VERT).Right == 0);

  log.Clear();
  SetScrollInfo(window.Get(), SB_VERT, Range(0, 99, 99), true);
  EXPECT_EQ(ClientWidth(window.Get()), 83) << "page = range: the bar shows";
  EXPECT_EQ(log.Only({WM_SIZE}).size(), 1u);
  EXPECT_EQ(GetScrollBarRect(window.Get(), SB_VERT), (rtl::TRect{83, 0, 100, 100}));

  log.Clear();
  // The page of 98 is still no larger than the range of 500, so the bar stays and the client keeps
  // its size.
  SetScrollInfo(window.Get(), SB_VERT, Range(0, 500, 98), true);
  EXPECT_TRUE(log.Only({WM_SIZE}).empty()) << "no change of visibility, no WM_SIZE";
  TScrollInfo info;
  EXPECT_EQ(SetScrollInfo(window.Get(), SB_HORZ, info, true), 0) << "a bar the window was not made with";
}

TEST(ScrollBars, PositionsAreClampedToTheLastPage) {
  struct Case {
    int32_t min, max;
    uint32_t page;
    int32_t asked, kept;
  };
  // The last position is max - page + 1, so 100 - 10 + 1 = 91. A page of 0 counts like a page of 1
  // and allows max itself, and -5 is raised to min.
  const Case cases[] = {
      {0, 100, 10, 200, 91}, {0, 100, 10, -5, 0},   {0, 100, 0, 200, 100},
      {10, 20, 1, 15, 15},   {0, 100, 1, 100, 100},
  };
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 100, 100, {}, WS_VISIBLE | WS_VSCROLL)));
  for (const Case& c : cases) {
    TScrollInfo info = Range(c.min, c.max, c.page);
    info.fMask |= SIF_POS;
    info.nPos = c.asked;
    EXPECT_EQ(SetScrollInfo(window.Get(), SB_VERT, info, false), c.kept)
        << c.max << "/" << c.page << "/" << c.asked;
  }
}

// A window 100 x 100 at the screen's origin with a vertical bar: arrows 0..17 and 83..100, the
// track between; range 0..99 with a page of 50 makes a thumb 33 pixels long.
class ScrollBarMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    fWindow = CreateWindowEx(WindowAt(0, 0, 100, 100, fLog.Proc(), WS_VISIBLE | WS_VSCROLL));
    // The track is 83 - 17 = 66 pixels and the page is 50 of 100 positions, so the thumb gets 66 *
    // 50 / 100 = 33 and covers 17..50.
    SetScrollInfo(fWindow, SB_VERT, Range(0, 99, 50), false);
    DrainMessages();
    fLog.Clear();
  }
  void TearDown() override { DestroyWindow(fWindow); }

  // Leaves the button down; the caller must release it, which lets a test hold an arrow or drag
  // the thumb.
  void Click(int32_t x, int32_t y) {
    headless::MoveMouse(x, y);
    headless::Press(TMouseButton::Left);
    DrainMessages();
  }
  // Each pair is the scroll code from the low word of wParam and the position from its high word.
  std::vector<std::pair<int32_t, int32_t>> Scrolls() const {
    std::vector<std::pair<int32_t, int32_t>> codes;
    for (const test::TReceived& r : fLog.Only({WM_VSCROLL}))
      codes.emplace_back(LowWord(r.WParam), HighWord(r.WParam));
    return codes;
  }

  TMessageLog fLog;
  HWND fWindow{};
};

TEST_F(ScrollBarMouse, TheDefaultFrameDrawsTheClassicLook) {
  const std::unique_ptr<gfx::TBitmap32> image = CaptureWindow(fWindow);
  EXPECT_EQ(image->Pixel(91, 33), GetSysColorArgb(COLOR_BTNFACE)) << "the thumb, 17..50";
  EXPECT_EQ(image->Pixel(91, 70), GetSysColorArgb(COLOR_SCROLLBAR)) << "the track below it";
  EXPECT_EQ(image->Pixel(91, 8), GetSysColorArgb(COLOR_BTNTEXT)) << "the up arrow's glyph";
}

TEST_F(ScrollBarMouse, AnArrowHeldRepeatsAfter400MsEvery50Ms) {
  Click(90, 5);
  headless::AdvanceTime(399);
  DrainMessages();
  EXPECT_EQ(Scrolls().size(), 1u);
  headless::AdvanceTime(1);
  DrainMessages();
  // Each step is drained before the next because a late timer gives one message however many
  // periods have passed. The press, the repeat at 400 ms and the one at 450 ms make three
  // SB_LINEUP.
  headless::AdvanceTime(50);
  DrainMessages();
  headless::Release(TMouseButton::Left);
  DrainMessages();
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(Scrolls(), (std::vector<P>{{SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_TRUE(fLog.Only({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty()) << "the bar's presses are not the client's";
}

TEST_F(ScrollBarMouse, TheTrackPagesAndTheLowerArrowStepsDown) {
  // 70 lies on the track below the thumb, which ends at 50, and 95 lies on the lower arrow,
  // 83..100.
  Click(90, 70);
  headless::Release(TMouseButton::Left);
  Click(90, 95);
  headless::Release(TMouseButton::Left);
  DrainMessages();
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(Scrolls(),
            (std::vector<P>{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBarMouse, DraggingTheThumbTracksWithoutMovingThePosition) {
  Click(90, 20);
  headless::MoveMouse(90, 36);
  DrainMessages();
  TScrollInfo info;
  info.fMask = SIF_POS | SIF_TRACKPOS;
  GetScrollInfo(fWindow, SB_VERT, info);
  // The thumb has 66 - 33 = 33 pixels of room for the positions 0..50, so 16 pixels give 16 * 50 /
  // 33 = 24.2, kept as 24.
  EXPECT_EQ(info.nTrackPos, 24) << "16 of the thumb's 33 pixels of room";
  EXPECT_EQ(info.nPos, 0) << "the handler moves the position, not the layer";
  headless::Release(TMouseButton::Left);
  DrainMessages();
  GetScrollInfo(fWindow, SB_VERT, info);
  EXPECT_EQ(info.nTrackPos, 0) << "outside a drag the track position is the position";
  using P = std::pair<int32_t, int32_t>;
  // The release reports the dragged position once more before the end code, though the bar itself
  // has gone back to 0.
  EXPECT_EQ(Scrolls(), (std::vector<P>{{SB_THUMBTRACK, 24}, {SB_THUMBPOSITION, 24}, {SB_ENDSCROLL, 0}}));
}

}  // namespace
}  // namespace vexo::win
