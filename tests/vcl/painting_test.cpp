// Painting: the canvas and its device context, WM_PAINT and WM_ERASEBKGND on custom and graphic
// controls, the client canvas outside painting, and the list box's paint.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/graphic_control.h"
#include "vexo/vcl/list_box.h"
#include "vexo/vcl/messages.h"
#include "vexo/win/headless.h"
#include "vexo/win/paint.h"

namespace vexo::vcl {
namespace {

// Draws through canvases and compares the resulting pixels, first on plain bitmaps and then in
// windows of the headless system. The window tests share a fixture in which a form holds a red
// control, which in turn holds a blue graphic without a window of its own. ProcessMessages
// delivers the pending paints, so it runs between a change and the capture that should show it.
// The control and list subclasses also record clips, states and targets during the calls, since
// those are gone afterwards.
constexpr TColor kPaintRed = 0x0000FF;
constexpr TColor kPaintBlue = 0xFF0000;
// The same colours as bitmap pixels: TColor has red in its low byte, while these have opaque alpha
// on top and red next to it.
constexpr uint32_t kPaintRedArgb = 0xFFFF0000;
constexpr uint32_t kPaintBlueArgb = 0xFF0000FF;
constexpr uint32_t kPaintWhiteArgb = 0xFFFFFFFF;

// Which pixels of a row equal Argb, as a string of '#' and '.'.
std::string Row(const gfx::TBitmap32& Bitmap, int32_t Y, uint32_t Argb) {
  std::string row;
  for (int32_t x = 0; x < Bitmap.Width(); ++x)
    row += Bitmap.Pixel(x, Y) == Argb ? '#' : '.';
  return row;
}

TEST(Canvas, DrawsThroughItsDeviceContextWithPenAndBrush) {
  gfx::TBitmap32 bitmap(8, 6);
  gfx::Fill(bitmap, {0, 0, 8, 6}, kPaintWhiteArgb);
  TCanvas canvas;
  // Must come before BindBitmap, while the canvas still has nothing to draw on.
  EXPECT_THROW(canvas.FillRect({0, 0, 1, 1}), rtl::EInvalidOperation) << "no context, no drawing";
  canvas.BindBitmap(bitmap);
  EXPECT_EQ(canvas.Target(), &bitmap);
  EXPECT_EQ(canvas.ClipRect(), (rtl::TRect{0, 0, 8, 6}));

  canvas.Brush().SetColor(kPaintRed);
  // Right and bottom are left out: columns 1 to 3 of rows 1 and 2 turn red, and row 3 stays white.
  canvas.FillRect({1, 1, 4, 3});
  EXPECT_EQ(Row(bitmap, 1, kPaintRedArgb), ".###....");
  EXPECT_EQ(Row(bitmap, 3, kPaintRedArgb), "........");
  canvas.Brush().SetColor(kPaintBlue);
  // The frame is one pixel wide, in the brush's colour and inside the rectangle, so its last row
  // is 3 and its last column 7.
  canvas.FrameRect({4, 0, 8, 4});
  EXPECT_EQ(Row(bitmap, 0, kPaintBlueArgb), "....####");
  EXPECT_EQ(Row(bitmap, 1, kPaintBlueArgb), "....#..#");
  EXPECT_EQ(Row(bitmap, 3, kPaintBlueArgb), "....####");

  canvas.Pen().SetColor(kPaintRed);
  canvas.MoveTo(0, 5);
  // The pen still moves to 5, 5, the pixel left out, so a following line would start there without
  // a gap.
  canvas.LineTo(5, 5);
  EXPECT_EQ(Row(bitmap, 5, kPaintRedArgb), "#####...") << "the end point is left out";
  EXPECT_EQ(canvas.PenPos(), (rtl::TPoint{5, 5}));

  gfx::TBitmap32 copy(8, 1);
  TCanvas target;
  target.BindBitmap(copy);
  // The source is the three red pixels of row 1; it ends before column 4, where the blue frame
  // begins.
  target.CopyRect({0, 0, 6, 1}, canvas, {1, 1, 4, 2});
  EXPECT_EQ(Row(copy, 0, kPaintRedArgb), "######..") << "three pixels stretched to six";
}

TEST(Canvas, AFocusRectangleInvertsEveryOtherPixelAndUndoesItself) {
  gfx::TBitmap32 bitmap(6, 4);
  gfx::Fill(bitmap, {0, 0, 6, 4}, kPaintWhiteArgb);
  TCanvas canvas;
  // Narrower than the focus rectangle, so columns 4 and 5 must stay white.
  const rtl::TRect clip{0, 0, 4, 4};
  canvas.BindBitmap(bitmap, &clip);
  canvas.DrawFocusRect({0, 0, 6, 4});
  // Pixels whose x + y is even are inverted: 0 and 2 in row 0, 1 and 3 in row 3.
  EXPECT_EQ(Row(bitmap, 0, 0xFF000000), "#.#...") << "clipped";
  EXPECT_EQ(Row(bitmap, 3, 0xFF000000), ".#.#..");
  // Inverting twice restores a pixel, so erasing needs the same rectangle and the same clip.
  canvas.DrawFocusRect({0, 0, 6, 4});
  for (int32_t y = 0; y < 4; ++y)
    EXPECT_EQ(Row(bitmap, y, kPaintWhiteArgb), "######");
}

// Paints its client red and records the canvas it painted on.
class TRedControl : public TCustomControl {
 public:
  using TCustomControl::Canvas;
  using TCustomControl::TCustomControl;
  std::vector<rtl::TRect> Clips;
  std::vector<bool> CustomPaint;
  // Off by default, so WM_USER draws only in the test that asks for it.
  bool DrawOnUserMessage = false;

 protected:
  void Paint() override {
    Clips.push_back(Canvas().ClipRect());
    // Read inside Paint, as the state is set only while the paint runs.
    CustomPaint.push_back(ControlState().Contains(csCustomPaint));
    Canvas().Brush().SetColor(kPaintRed);
    Canvas().FillRect(ClientRect());
  }
  void WndProc(TMessage& Message) override {
    // Draws outside WM_PAINT, before the inherited handler and within the same message.
    if (Message.Msg == WM_USER && DrawOnUserMessage) {
      Canvas().Brush().SetColor(kPaintBlue);
      Canvas().FillRect({0, 0, 2, 2});
    }
    TCustomControl::WndProc(Message);
  }
};

// Paints itself blue at its own origin, a pixel in from its edges.
class TBlueGraphic : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    // Coordinates count from the graphic's own corner, though it draws on its parent's window; at
    // 10 by 10 it fills 1 to 9.
    Canvas().Brush().SetColor(kPaintBlue);
    Canvas().FillRect({1, 1, Width() - 1, Height() - 1});
  }
};

class Painting : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 100, 60);
    Red.SetParent(&Form);
    Red.SetBounds(10, 10, 40, 30);
    Graphic.SetParent(&Red);
    Graphic.SetBounds(5, 5, 10, 10);
    // The window is made once parents and bounds are set; the loop then delivers the first paint,
    // which the tests rely on.
    Form.HandleNeeded();
    win::ShowWindow(Form.Handle(), win::SW_SHOWNOACTIVATE);
    ProcessMessages();
  }
  std::unique_ptr<gfx::TBitmap32> Shown() { return win::CaptureWindow(Red.Handle()); }

  // Declared parent first: members are destroyed in reverse order, so each child goes while its
  // parent still exists.
  TWinControl Form{nullptr};
  TRedControl Red{nullptr};
  TBlueGraphic Graphic{nullptr};
};

TEST_F(Painting, WmPaintPaintsTheControlThenItsGraphicChildrenInPlace) {
  ASSERT_FALSE(Red.Clips.empty());
  EXPECT_EQ(Red.CustomPaint.back(), true);
  EXPECT_FALSE(Red.ControlState().Contains(csCustomPaint)) << "only for the call";
  const auto shown = Shown();
  // Row 5 is the graphic's own row 0, which it leaves red. In row 6 its blue runs from 5 + 1 to 5
  // + 9, eight pixels.
  EXPECT_EQ(Row(*shown, 5, kPaintRedArgb).substr(0, 20), "####################");
  EXPECT_EQ(Row(*shown, 6, kPaintBlueArgb).substr(0, 20), "......########......");

  const rtl::TRect part{0, 0, 8, 7};
  win::InvalidateRect(Red.Handle(), &part, false);
  ProcessMessages();
  EXPECT_EQ(Red.Clips.back(), part) << "clipped to the update rectangle";
}

TEST_F(Painting, EraseFillsWithTheControlsColour) {
  Form.SetColor(kPaintBlue);
  ProcessMessages();
  const auto shown = win::CaptureWindow(Form.Handle());
  EXPECT_EQ(shown->Pixel(2, 2), kPaintBlueArgb);
  EXPECT_EQ(shown->Pixel(12, 12), kPaintRedArgb) << "the child's window shows above";
}

TEST_F(Painting, TheClientCanvasIsPresentedWhenTheMessageInHandEnds) {
  Red.DrawOnUserMessage = true;
  // Compared as a difference, because the paint in SetUp has already presented the window.
  const uint64_t presented = win::headless::PresentCount(Red.Handle());
  // Perform calls the control directly, so the count rises without the message loop.
  Red.Perform(WM_USER, 0, 0);
  EXPECT_EQ(win::headless::PresentCount(Red.Handle()), presented + 1);
  EXPECT_EQ(Shown()->Pixel(1, 1), kPaintBlueArgb);
  EXPECT_FALSE(Red.Canvas().Handle() == nullptr) << "asking outside a message binds it again";
  EXPECT_EQ(win::headless::PresentCount(Red.Handle()), presented + 1);
  ProcessMessages();
  EXPECT_EQ(win::headless::PresentCount(Red.Handle()), presented + 2) << "released when the loop runs";
}

// Records the selections it handles and the canvas its items were drawn on.
class TRecordingList : public TListBox {
 public:
  using TListBox::TListBox;
  std::vector<intptr_t> Selections;
  std::vector<gfx::TBitmap32*> Targets;

 protected:
  void WndProc(TMessage& Message) override {
    // Logged before the list handles it, so an index out of range is seen as it was sent.
    if (Message.Msg == LB_SETCURSEL) Selections.push_back(Message.WParam);
    TListBox::WndProc(Message);
  }
  void DrawItem(int32_t Index, const rtl::TRect& Rect, TOwnerDrawState State) override {
    Targets.push_back(Canvas()->Target());
    Canvas()->Brush().SetColor(State.Contains(odSelected) ? kPaintBlue : kPaintRed);
    Canvas()->FillRect(Rect);
  }
};

TEST_F(Painting, AListBoxSeesProgrammaticSelectionsAndPaintsOnItsWindow) {
  TRecordingList list(nullptr);
  list.Items().SetText(u"a\nb\nc");
  list.SetItemIndex(1);
  list.SetItemIndex(7);
  EXPECT_EQ(list.Selections, (std::vector<intptr_t>{1, 7}));
  EXPECT_EQ(list.ItemIndex(), -1);
  // Rows of 5 put "a" at 0 to 5, "b" at 5 to 10 and "c" at 10 to 15; only the selected "b" is
  // blue.
  list.Perform(LB_SETITEMHEIGHT, 0, 5);
  list.SetItemIndex(1);
  list.SetBounds(60, 0, 30, 40);
  list.SetParent(&Form);
  ProcessMessages();
  const auto shown = win::CaptureWindow(list.Handle());
  EXPECT_EQ(shown->Pixel(0, 4), kPaintRedArgb);
  EXPECT_EQ(shown->Pixel(0, 5), kPaintBlueArgb);
  EXPECT_EQ(shown->Pixel(0, 14), kPaintRedArgb);
  ASSERT_FALSE(list.Targets.empty());
  // The recorded bitmap may be gone by now, so the pointer is only compared with null.
  EXPECT_NE(list.Targets.back(), nullptr);
  EXPECT_EQ(list.Canvas(), nullptr) << "only during the paint";
}

}  // namespace
}  // namespace vexo::vcl
