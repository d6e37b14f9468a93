/*
 * Checks how invalidated areas become WM_PAINT messages, how scrolling shifts pixels, children and
 * pending updates, and what a capture of a window shows. Most tests first clear the update area a
 * new window starts with, so that later paints come from the test's own calls alone.
 * TPaintRecorder keeps the rectangle of each paint, while the pixel checks read the window's own
 * buffer through GetDC. Rectangles are left, top, right, bottom, with the right and bottom edges
 * outside.
 */
#include "vexo/win/paint.h"

#include <gtest/gtest.h>

#include "vexo/gfx/pixels.h"
#include "vexo/win/headless.h"
#include "vexo/win/system.h"
#include "window_fixture.h"

namespace vexo::win {
namespace {

using test::DrainMessages;
using test::TMessageLog;
using test::TWindowHolder;
using test::WindowAt;

// Records each WM_PAINT's update rectangle and paints nothing.
struct TPaintRecorder {
  std::vector<rtl::TRect> Updates;
  std::vector<bool> Erased;

  // The handler captures this, so the recorder must outlive the window that uses it; the tests
  // declare it before the holder. Messages other than WM_PAINT get no answer from it.
  TMessageLog::THandler Handler() {
    return [this](HWND hwnd, uint32_t message, uintptr_t, intptr_t) -> std::optional<intptr_t> {
      if (message != WM_PAINT) return std::nullopt;
      TPaintStruct paint;
      // BeginPaint hands over the update rectangle and validates the window; without it the same
      // WM_PAINT would keep coming back.
      BeginPaint(hwnd, paint);
      Updates.push_back(paint.rcPaint);
      EndPaint(hwnd, paint);
      return 0;
    };
  }
};

// Clears the update area of a new window without going through its procedure, so the recorder sees
// nothing of it.
void Validate(HWND hwnd) {
  TPaintStruct paint;
  BeginPaint(hwnd, paint);
  EndPaint(hwnd, paint);
}

TEST(Paint, OneMessageWithTheUnionOfWhatWasInvalidated) {
  TMessageLog log;
  TPaintRecorder recorder;
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 100, 100, log.Proc(recorder.Handler()))));
  Validate(window.Get());
  log.Clear();
  const rtl::TRect a{10, 10, 20, 20};
  const rtl::TRect b{50, 60, 70, 65};
  InvalidateRect(window.Get(), &a, false);
  InvalidateRect(window.Get(), &b, false);
  DrainMessages();
  // One paint covers both: the smaller left and top, 10 and 10, with the larger right and bottom,
  // 70 and 65. Neither call asked for an erase, so no WM_ERASEBKGND follows.
  EXPECT_EQ(recorder.Updates, std::vector<rtl::TRect>{(rtl::TRect{10, 10, 70, 65})});
  EXPECT_EQ(log.Messages({WM_ERASEBKGND}).size(), 0u);
}

TEST(Paint, EraseFillsOnlyTheUpdateRectangleWithTheWindowColour) {
  TMessageLog log;
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 40, 40, log.Proc())));
  Validate(window.Get());
  gfx::TBitmap32& buffer = *GetDC(window.Get()).Bitmap;
  // A colour unlike the window's marks the pixels that the erase must leave alone.
  gfx::Fill(buffer, {0, 0, 40, 40}, 0xFF102030);
  const rtl::TRect strip{0, 30, 40, 40};
  InvalidateRect(window.Get(), &strip, true);
  log.Clear();
  DrainMessages();
  // The erase is logged after WM_PAINT because it is sent while the paint is being handled. Row 29
  // is the last above the strip and row 30 the first inside it.
  EXPECT_EQ(log.Messages({WM_PAINT, WM_ERASEBKGND}), (std::vector<uint32_t>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(buffer.Pixel(5, 29), 0xFF102030u);
  EXPECT_EQ(buffer.Pixel(5, 30), GetSysColorArgb(COLOR_WINDOW));
}

TEST(Paint, RedrawOffKeepsInvalidationsAndOnDoesNotInvalidate) {
  TMessageLog log;
  TPaintRecorder recorder;
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 40, 40, log.Proc(recorder.Handler()))));
  DrainMessages();
  recorder.Updates.clear();
  // The count is taken after the first paint, so any present made while redraw is off would show
  // as a difference.
  const uint64_t presents = headless::PresentCount(window.Get());

  SendMessage(window.Get(), WM_SETREDRAW, 0, 0);
  const rtl::TRect corner{0, 0, 5, 5};
  InvalidateRect(window.Get(), &corner, false);
  DrainMessages();
  EXPECT_TRUE(recorder.Updates.empty());
  EXPECT_EQ(headless::PresentCount(window.Get()), presents);

  SendMessage(window.Get(), WM_SETREDRAW, 1, 0);
  DrainMessages();
  EXPECT_EQ(recorder.Updates, std::vector<rtl::TRect>{corner}) << "what was kept, no more";

  // Off and on again with nothing invalidated between must add no paint, so the count stays at the
  // one from before.
  SendMessage(window.Get(), WM_SETREDRAW, 0, 0);
  SendMessage(window.Get(), WM_SETREDRAW, 1, 0);
  DrainMessages();
  EXPECT_EQ(recorder.Updates.size(), 1u);
}

// Rows of the buffer coloured by their y, so that a move shows as a shift of colours.
void PaintRows(gfx::TBitmap32& buffer) {
  // The row number sits in the lowest byte of the colour, so masking a pixel with 0xFF tells which
  // row it came from, for heights up to 256.
  for (int32_t y = 0; y < buffer.Height(); ++y)
    gfx::Fill(buffer, {0, y, buffer.Width(), y + 1}, 0xFF000000u | static_cast<uint32_t>(y));
}

TEST(Paint, ScrollWindowMovesPixelsInvalidatesTheStripAndMovesChildren) {
  struct Case {
    int32_t dx, dy;
    rtl::TRect uncovered;
    int32_t sourceRowOfRow20;  // which row's colour row 20 (at x 30) shows afterwards
  };
  // After a move by dy, row 20 shows what was in row 20 - dy: 30 for -10 and 10 for +10. A
  // sideways move leaves the row number as it was and uncovers 5 columns.
  const Case cases[] = {
      {0, -10, {0, 90, 100, 100}, 30},
      {0, 10, {0, 0, 100, 10}, 10},
      {-5, 0, {95, 0, 100, 100}, 20},
      {0, -100, {0, 0, 100, 100}, 20},  // the whole area: nothing moves
  };
  for (const Case& c : cases) {
    TMessageLog log;
    TPaintRecorder recorder;
    TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 100, 100, log.Proc(recorder.Handler()))));
    const HWND child = CreateWindowEx(WindowAt(40, 40, 10, 10, {}, WS_VISIBLE | WS_CHILD, window.Get()));
    DrainMessages();
    recorder.Updates.clear();
    gfx::TBitmap32& buffer = *GetDC(window.Get()).Bitmap;
    PaintRows(buffer);
    const rtl::TRect client{0, 0, 100, 100};
    EXPECT_EQ(ScrollWindowEx(window.Get(), c.dx, c.dy, &client, &client, SW_INVALIDATE | SW_SCROLLCHILDREN),
              c.uncovered);
    EXPECT_EQ(buffer.Pixel(30, 20) & 0xFF, static_cast<uint32_t>(c.sourceRowOfRow20)) << c.dx << "," << c.dy;
    rtl::TRect placed;
    GetWindowRect(child, placed);
    // The window has no border and stands at the screen's origin, so screen and client coordinates
    // agree. The child moves even when no pixels do: for dy = -100 its top becomes -60.
    EXPECT_EQ(placed.Left, 40 + c.dx);
    EXPECT_EQ(placed.Top, 40 + c.dy);
    DrainMessages();
    EXPECT_EQ(recorder.Updates, std::vector<rtl::TRect>{c.uncovered});
  }
}

TEST(Paint, ScrollingCarriesAPendingInvalidationAlong) {
  const rtl::TRect client{0, 0, 100, 100};
  const struct {
    rtl::TRect invalid;
    rtl::TRect painted;  // what the next paint covers after scrolling up by 10
  } cases[] = {
      {client, client},
      {{0, 0, 100, 50}, {0, 0, 100, 100}},  // rows 0-40 moved up, plus the strip at the bottom
      {{0, 60, 100, 70}, {0, 50, 100, 100}},
  };
  for (const auto& c : cases) {
    TMessageLog log;
    TPaintRecorder recorder;
    TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 100, 100, log.Proc(recorder.Handler()))));
    DrainMessages();
    recorder.Updates.clear();
    gfx::TBitmap32& buffer = *GetDC(window.Get()).Bitmap;
    PaintRows(buffer);
    InvalidateRect(window.Get(), &c.invalid, false);
    ScrollWindowEx(window.Get(), 0, -10, &client, &client, SW_INVALIDATE);
    // Row 75 shows row 85 after moving up by 10, and row 85 is valid in both cases tested here.
    // With the whole client invalid no pixel is promised, so the check is left out.
    if (c.invalid != client) EXPECT_EQ(buffer.Pixel(30, 75) & 0xFF, 85u) << "valid pixels move";
    DrainMessages();
    // The update stays one rectangle: in the last case rows 60..70 move to 50..60 and join the
    // strip 90..100, so the paint spans 50..100, valid rows between included.
    EXPECT_EQ(recorder.Updates, std::vector<rtl::TRect>{c.painted});
  }
}

TEST(Paint, AnEmptyClipMovesOnlyTheChildren) {
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 100, 100, {})));
  const HWND child = CreateWindowEx(WindowAt(10, 10, 10, 10, {}, WS_VISIBLE | WS_CHILD, window.Get()));
  DrainMessages();
  gfx::TBitmap32& buffer = *GetDC(window.Get()).Bitmap;
  PaintRows(buffer);
  const rtl::TRect empty{};
  // Nothing inside an empty clip can move or be uncovered, hence the empty result and row 20 still
  // in place, while the child goes from 10 to 10 - 8 = 2.
  EXPECT_EQ(ScrollWindowEx(window.Get(), 0, -8, nullptr, &empty, SW_SCROLLCHILDREN), rtl::TRect{});
  EXPECT_EQ(buffer.Pixel(0, 20) & 0xFF, 20u);
  rtl::TRect placed;
  GetWindowRect(child, placed);
  EXPECT_EQ(placed.Top, 2);
}

TEST(Paint, CaptureShowsTheWindowWithItsVisibleChildren) {
  TWindowHolder window(CreateWindowEx(WindowAt(0, 0, 30, 30, {}, WS_VISIBLE | WS_BORDER)));
  const HWND shown = CreateWindowEx(WindowAt(2, 2, 5, 5, {}, WS_VISIBLE | WS_CHILD, window.Get()));
  const HWND hidden = CreateWindowEx(WindowAt(10, 10, 5, 5, {}, WS_CHILD, window.Get()));
  DrainMessages();
  // The 1-pixel border leaves a client area of 30 - 2 = 28 pixels a side.
  gfx::TBitmap32 red(28, 28);
  gfx::Fill(red, {0, 0, 28, 28}, 0xFFFF0000);
  ASSERT_TRUE(PresentClient(window.Get(), red));
  gfx::TBitmap32 blue(5, 5);
  gfx::Fill(blue, {0, 0, 5, 5}, 0xFF0000FF);
  PresentClient(shown, blue);
  PresentClient(hidden, blue);
  const std::unique_ptr<gfx::TBitmap32> image = CaptureWindow(window.Get());
  ASSERT_EQ(image->Width(), 30);
  EXPECT_EQ(image->Pixel(0, 0), GetSysColorArgb(COLOR_WINDOWFRAME));
  EXPECT_EQ(image->Pixel(1, 1), 0xFFFF0000u);
  // Client position 2 plus the border puts the child's first pixel at 3. The hidden child would
  // cover 11..16, so the pixel at 12 would be blue if it were drawn.
  EXPECT_EQ(image->Pixel(3, 3), 0xFF0000FFu) << "the child, inside the border";
  EXPECT_EQ(image->Pixel(12, 12), 0xFFFF0000u) << "a hidden child does not show";
  EXPECT_EQ(WindowFromBuffer(GetDC(shown).Bitmap), shown);
  // A bitmap that is not the buffer of a window belongs to none.
  EXPECT_EQ(WindowFromBuffer(&red), HWND{});
}

}  // namespace
}  // namespace vexo::win
