// The panel's input that moves the view, by tables of hand-computed offsets: its own bars'
// messages at the ends of their ranges, keys, the wheel with and without a bar, Ctrl+wheel and a
// pinch, and the scroll-into-view operations at zoom 1 and 2.
#include <gtest/gtest.h>

#include <cmath>

#include "panel_fixture.h"
#include "vexo/view/element/element.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"
#include "vexo/win/messages.h"

namespace vexo::tests {
namespace {

namespace headless = win::headless;

// Counts the copies a key asks for, and turns the panel's own keys off on demand.
class TKeyPanel : public THtPanel {
 public:
  using THtPanel::fDisableKeyboard;
  using THtPanel::THtPanel;
  void CopySelectiontoClipboard() override { ++Copies; }
  int32_t Copies = 0;
};

void SendBar(THtPanel& Panel, uint32_t Msg, uint32_t Code, int32_t Position = 0, intptr_t Control = 0) {
  Panel.Perform(Msg, win::MakeLong(static_cast<int32_t>(Code), Position), Control);
}

void SetBarPosition(THtPanel& Panel, int32_t Bar, int32_t Position) {
  win::TScrollInfo info;
  info.fMask = win::SIF_POS;
  info.nPos = Position;
  win::SetScrollInfo(Panel.Handle(), Bar, info, false);
}

// 200 x 100 with both bars over 600 x 300: client 183 x 83; vertical max 300, page 83 (the view
// ends at 217); horizontal max 600, page 183 (ends at 417).
TEST_F(PanelTest, VerticalBarMessagesAtTheEndsOfTheRange) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto, BlockPage(600, 300));
  const struct {
    int32_t From;
    uint32_t Code;
    int32_t Offset, Position;
  } rows[] = {
      {0, win::SB_LINEUP, 0, 0},         {0, win::SB_LINEDOWN, 5, 5},
      {217, win::SB_LINEDOWN, 217, 218},  // the position may pass the view's end by the range's last unit
      {50, win::SB_PAGEUP, 0, 0},        {100, win::SB_PAGEUP, 17, 17},
      {0, win::SB_PAGEDOWN, 83, 83},     {150, win::SB_PAGEDOWN, 217, 217},  // reduced to the rest
      {217, win::SB_PAGEDOWN, 217, 217}, {0, win::SB_BOTTOM, 217, 217},
      {40, win::SB_ENDSCROLL, 40, 40},   {40, win::SB_THUMBTRACK, 40, 40},  // position = track = offset
  };
  for (const auto& row : rows) {
    panel.Scroll(0, row.From - panel.OffsetY, true);
    ASSERT_EQ(panel.OffsetY, row.From);
    SendBar(panel, win::WM_VSCROLL, row.Code);
    EXPECT_EQ(panel.OffsetY, row.Offset) << "code " << row.Code << " from " << row.From;
    EXPECT_EQ(Bar(panel, win::SB_VERT).nPos, row.Position) << "code " << row.Code << " from " << row.From;
  }
  // A thumb position set on the bar (as a drag or the wheel leaves it) moves the view there.
  SetBarPosition(panel, win::SB_VERT, 120);
  SendBar(panel, win::WM_VSCROLL, win::SB_THUMBPOSITION, 120);
  EXPECT_EQ(panel.OffsetY, 120);
  // A scroll-bar control's message is not the panel's.
  SendBar(panel, win::WM_VSCROLL, win::SB_LINEDOWN, 0, 1234);
  EXPECT_EQ(panel.OffsetY, 120);
}

TEST_F(PanelTest, HorizontalBarMessagesTakeTheMessagesPosition) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto, BlockPage(600, 300));
  const struct {
    int32_t From;
    uint32_t Code;
    int32_t MessagePosition;
    int32_t Offset;
  } rows[] = {
      {0, win::SB_LINEUP, 0, 0},           {0, win::SB_LINEDOWN, 0, 5},     {100, win::SB_PAGEUP, 0, 0},
      {0, win::SB_PAGEDOWN, 0, 183},       {300, win::SB_PAGEDOWN, 0, 417}, {0, win::SB_THUMBTRACK, 300, 300},
      {300, win::SB_THUMBTRACK, 300, 300}, {0, win::SB_BOTTOM, 250, 250},  // the bottom code is a thumb row
      {10, win::SB_ENDSCROLL, 99, 10},
  };
  for (const auto& row : rows) {
    panel.Scroll(row.From - panel.OffsetX, 0, true);
    ASSERT_EQ(panel.OffsetX, row.From);
    SendBar(panel, win::WM_HSCROLL, row.Code, row.MessagePosition);
    EXPECT_EQ(panel.OffsetX, row.Offset) << "code " << row.Code << " from " << row.From;
  }
}

TEST_F(PanelTest, BarMessagesNeedTheBarToExist) {
  THtPanel& panel = MakePanel(200, 100, hsbNone, BlockPage(600, 300));
  SendBar(panel, win::WM_VSCROLL, win::SB_LINEDOWN);
  SendBar(panel, win::WM_HSCROLL, win::SB_THUMBTRACK, 50);
  EXPECT_EQ(panel.OffsetY, 0);
  EXPECT_EQ(panel.OffsetX, 0);
  panel.Scroll(0, 30, true);
  EXPECT_EQ(panel.OffsetY, 30) << "the view scrolls without bars";
}

// The keys reach the focused panel through the window's queue.
TEST_F(PanelTest, KeysPageStepAndCopy) {
  auto& panel = MakePanel<TKeyPanel>(200, 100, hsbAuto, BlockPage(100, 1000));
  panel.SetFocus();
  const auto press = [](std::initializer_list<int32_t> Keys) {
    for (int32_t key : Keys)
      headless::KeyDown(key);
    for (auto key = std::rbegin(Keys); key != std::rend(Keys); ++key)
      headless::KeyUp(*key);
    vcl::ProcessMessages();
  };
  const struct {
    std::initializer_list<int32_t> Keys;
    int32_t Offset;
  } rows[] = {
      {{win::VK_NEXT}, 100},  // the control's height, not the client's 83
      {{win::VK_NEXT}, 200},
      {{win::VK_PRIOR}, 100},
      {{win::VK_DOWN}, 110},
      {{win::VK_UP}, 100},
      {{win::VK_END}, 100},  // without Ctrl nothing
      {{win::VK_CONTROL, win::VK_END}, 1000 - 100},
      {{win::VK_CONTROL, win::VK_HOME}, 0},
      {{win::VK_UP}, 0},
  };
  for (const auto& row : rows) {
    press(row.Keys);
    EXPECT_EQ(panel.OffsetY, row.Offset) << "after key " << *std::rbegin(row.Keys);
  }
  press({win::VK_CONTROL, 'C'});
  press({win::VK_CONTROL, win::VK_INSERT});
  press({win::VK_CONTROL, win::VK_MENU, 'C'});
  press({'C'});
  EXPECT_EQ(panel.Copies, 2);
  panel.fDisableKeyboard = true;
  press({win::VK_NEXT});
  EXPECT_EQ(panel.OffsetY, 0);
  uint16_t seen = 0;
  panel.OnKeyDown = [&](rtl::TObject*, uint16_t& Key, rtl::TShiftState) { seen = Key; };
  press({win::VK_DOWN});
  EXPECT_EQ(seen, win::VK_DOWN) << "the inherited handler still runs";
}

class WheelTest : public PanelTest {
 protected:
  // Turns the wheel over the panel's point (X, Y), each notch queued before the panel looks.
  static void Turn(THtPanel& Panel, std::initializer_list<int32_t> Notches, int32_t X = 20, int32_t Y = 20) {
    const rtl::TPoint at = Panel.ClientToScreen({X, Y});
    headless::MoveMouse(at.X, at.Y);
    for (int32_t notch : Notches)
      headless::Wheel(notch);
    vcl::ProcessMessages();
  }
};

// One notch is 120 device pixels; queued notches add up, a reversal among them included (taken
// as the first one's delta times their number, they went 360 the wrong way).
TEST_F(WheelTest, NotchesScrollByTheirSum) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto, BlockPage(100, 2000));
  const struct {
    std::initializer_list<int32_t> Notches;
    int32_t Offset;
  } rows[] = {
      {{-1}, 120}, {{-1, -1}, 360}, {{-1, 1, -1}, 480}, {{1, 1, 1, -1}, 240}, {{1, 1, 1, 1}, 0},
  };
  for (const auto& row : rows) {
    Turn(panel, row.Notches);
    EXPECT_EQ(panel.OffsetY, row.Offset);
  }
  int32_t seenDelta = 0;
  panel.OnMouseWheel = [&](rtl::TObject*, rtl::TShiftState, int32_t Delta, rtl::TPoint, bool& Handled) {
    seenDelta = Delta;
    Handled = true;
  };
  Turn(panel, {-1, -1});
  EXPECT_EQ(seenDelta, -240);
  EXPECT_EQ(panel.OffsetY, 0) << "a handled wheel ends there";
}

// Without a bar the view stays, but the scroll box under the pointer takes the wheel; with the
// page scrolled the box is found at the pointer, not at the pointer plus the scroll position.
TEST_F(WheelTest, WithoutABarTheDocumentStillGetsTheWheel) {
  THtPanel& panel =
      MakePanel(200, 100, hsbNone,
                u"<div id=top style=\"height:60px;overflow:auto\"><div style=\"height:600px\"></div></div>"
                u"<div style=\"height:100px\"></div>"
                u"<div id=low style=\"height:60px;overflow:auto\"><div style=\"height:600px\"></div></div>"
                u"<div style=\"height:400px\"></div>");
  panel.Scroll(0, 160, true);  // "low" at the top of the view
  ASSERT_EQ(panel.OffsetY, 160);
  Turn(panel, {-1});
  EXPECT_EQ(panel.OffsetY, 160);
  EXPECT_EQ(panel.Doc()->GetElementbyId(u"low")->GetScrollTop(), 12);
  EXPECT_EQ(panel.Doc()->GetElementbyId(u"top")->GetScrollTop(), 0);
}

// 5 % of the current zoom per wheel message, never below 20 %.
TEST_F(WheelTest, CtrlWheelZoomsDownToTwentyPercent) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto, BlockPage(100, 2000));
  const struct {
    int32_t From, Notch, To;
  } rows[] = {{100, 1, 105}, {100, -1, 95}, {200, 1, 210}, {21, -1, 20}, {20, -1, 20}, {30, -1, 28}};
  headless::KeyDown(win::VK_CONTROL);
  for (const auto& row : rows) {
    panel.SetScale(row.From);
    Turn(panel, {row.Notch});
    EXPECT_EQ(panel.Scale(), row.To) << row.From << " " << row.Notch;
  }
  headless::KeyUp(win::VK_CONTROL);
  vcl::ProcessMessages();
  panel.SetAllowScaling(false);
  panel.SetScale(100);
  const int32_t before = panel.OffsetY;
  headless::KeyDown(win::VK_CONTROL);
  Turn(panel, {-1});
  headless::KeyUp(win::VK_CONTROL);
  vcl::ProcessMessages();
  EXPECT_EQ(panel.Scale(), 100);
  EXPECT_EQ(panel.OffsetY, before + 120) << "without scaling the wheel scrolls";
}

// The pinch's scale from the start distance; 96 to 104 snap to 100; the end lays out again.
TEST_F(PanelTest, APinchZoomsAndSnapsToTheNaturalSize) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto, BlockPage(100, 2000));
  panel.SetScale(150);
  const rtl::TPoint at = panel.ClientToScreen({50, 50});
  const auto pinch = [&](uint32_t Flags, uint64_t Distance) {
    win::TGestureInfo info;
    info.dwID = win::GID_ZOOM;
    info.dwFlags = Flags;
    info.ptsLocation = at;
    info.ullArguments = Distance;
    headless::Gesture(info);
    vcl::ProcessMessages();
  };
  pinch(win::GF_BEGIN, 300);  // 150 % at 300: 103 % at 206, 104 % at 208
  EXPECT_EQ(panel.Scale(), 150) << "the start only remembers";
  const struct {
    uint64_t Distance;
    int32_t Scale;
  } rows[] = {{400, 200}, {206, 100}, {190, 95}, {208, 100}, {210, 105}, {20, 20}, {600, 300}};
  for (const auto& row : rows) {
    pinch(0, row.Distance);
    EXPECT_EQ(panel.Scale(), row.Scale) << row.Distance;
  }
  panel.Doc()->SetNeedRecalc(true);
  pinch(win::GF_END, 200);
  EXPECT_EQ(panel.Scale(), 100);
  EXPECT_FALSE(panel.Doc()->NeedRecalc()) << "laid out at the end";
}

// A 40-pixel block at document top 500, left 300: client 183 x 83 under a control 100 high. At
// zoom 2 the centre lands at the view's middle too (half the control's height taken off before
// scaling put it 100 device pixels down: below a client 83 high).
TEST_F(PanelTest, ScrollIntoViewAtZoomOneAndTwo) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto,
                              u"<div style=\"height:500px\"></div>"
                              u"<div id=e style=\"height:40px;width:50px;margin-left:300px\"></div>"
                              u"<div style=\"height:1000px\"></div>");
  TElement* e = panel.Doc()->GetElementbyId(u"e");
  enum TOp { View, Top, Center, Rect };
  const struct {
    int32_t Scale;
    TOp Op;
    int32_t From;
    int32_t Y, X;
  } rows[] = {
      {100, View, 0, 540 - 83, 0},    {100, View, 600, 500, 0},     {100, View, 470, 470, 0},
      {100, Top, 0, 490, 0},          {100, Top, 900, 490, 0},      {100, Center, 0, 450, 0},
      {100, Rect, 0, 457, 350 - 183}, {200, View, 0, 1080 - 83, 0}, {200, View, 1200, 1000, 0},
      {200, Top, 0, 980, 0},          {200, Center, 0, 950, 0},     {200, Center, 2000, 950, 0},
      {200, Rect, 0, 997, 700 - 183},
  };
  for (const auto& row : rows) {
    panel.SetScale(row.Scale);
    panel.Scroll(-panel.OffsetX, row.From - panel.OffsetY, true);
    ASSERT_EQ(panel.OffsetY, row.From);
    for (int32_t twice = 0; twice < 2; ++twice) {  // a second call finds the element in place
      switch (row.Op) {
        case View:
          panel.ScrollIntoView(e);
          break;
        case Top:
          panel.ScrollIntoTop(e);
          break;
        case Center:
          panel.ScrollIntoCenter(e);
          break;
        case Rect:
          panel.ScrollRectIntoView({300, 500, 350, 540});
          break;
      }
      EXPECT_EQ(panel.OffsetY, row.Y) << row.Scale << " op " << row.Op << " from " << row.From;
      EXPECT_EQ(panel.OffsetX, row.X) << row.Scale << " op " << row.Op << " from " << row.From;
    }
  }
}

// A selection in one line at document top 500, either way round; an empty one moves nothing.
TEST_F(PanelTest, TheSelectionScrollsIntoViewAndIntoTheCenter) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto,
                              u"<div style=\"height:500px\"></div><p id=p style=\"margin:0\">alpha beta</p>"
                              u"<div style=\"height:1000px\"></div>");
  TElement* p = panel.Doc()->GetElementbyId(u"p");
  auto* text = dynamic_cast<TTextElement*>(p->E_(0));
  ASSERT_NE(text, nullptr);
  const float lineBottom = 500 + std::ceil(text->LineHeight());
  TDocSelection& selection = *panel.Doc()->Selection;
  panel.ScrollSelectionIntoView();
  panel.ScrollSelectionIntoCenter();
  EXPECT_EQ(panel.OffsetY, 0) << "empty";
  for (bool inverted : {false, true}) {
    selection.SetStartElement(text);
    selection.SetEndElement(text);
    selection.StartPos = inverted ? 6 : 1;
    selection.EndPos = inverted ? 1 : 6;
    panel.Scroll(0, -panel.OffsetY, true);
    panel.ScrollSelectionIntoView();
    EXPECT_EQ(panel.OffsetY, lineBottom - panel.ClientHeight()) << inverted;
    panel.ScrollSelectionIntoView();
    EXPECT_EQ(panel.OffsetY, lineBottom - panel.ClientHeight()) << "in view already";
    panel.Scroll(0, 800, true);
    panel.ScrollSelectionIntoView();
    EXPECT_EQ(panel.OffsetY, 500) << inverted;
    panel.ScrollSelectionIntoCenter();
    const double middle = 500 + (p->BorderRect.Bottom - p->BorderRect.Top) / 2.0;
    EXPECT_NEAR(panel.OffsetY, middle - 50, 1) << inverted;
  }
}

}  // namespace
}  // namespace vexo::tests
