// The mouse on the panel as sequences of injected input: the click queue fired in order at the
// release with a rebuild asked by a handler run after it, the third click, a press that became a
// scroll, coalesced moves, leaving, the hints, and the animation message from another thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "panel_fixture.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/hints/float_window.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/view/text/selection.h"
#include "vexo/win/headless.h"
#include "vexo/win/input.h"

namespace vexo::tests {
namespace {

namespace headless = win::headless;
using headless::TMouseButton;

class THintPanel : public THtPanel {
 public:
  using THtPanel::HintElement;
  using THtPanel::THtPanel;
};

class MouseTest : public PanelTest {
 protected:
  static void MoveTo(THtPanel& Panel, int32_t X, int32_t Y) {
    const rtl::TPoint at = Panel.ClientToScreen({X, Y});
    headless::MoveMouse(at.X, at.Y);
  }
  static void Click(THtPanel& Panel, int32_t X, int32_t Y, TMouseButton Button = TMouseButton::Left) {
    MoveTo(Panel, X, Y);
    headless::Press(Button);
    headless::Release(Button);
    vcl::ProcessMessages();
  }
};

// Per element in the queue: the link's event, the click, then the click with its button; the
// text a handler assigns is parsed after the release with the encoding its loader forced.
TEST_F(MouseTest, TheQueueDrainsInOrderAndAHandlersRebuildWaits) {
  THtPanel& panel = MakePanel(200, 100, hsbNone,
                              u"<div id=d style=\"height:30px\"></div>"
                              u"<a id=a href=\"#x\" style=\"display:block;height:30px\">link</a>");
  TElement* div = panel.Doc()->GetElementbyId(u"d");
  std::vector<std::string> events;
  const auto name = [](TElement* E) { return rtl::UTF8Encode(E->GetAttribute(u"id")); };
  panel.OnUrlClick = [&](TElement* E) {
    events.push_back("url " + name(E));
    panel.LoadFromString(u"<p>next</p>", heANSI, 1251);
    EXPECT_EQ(panel.Doc()->GetElementbyId(u"a"), E) << "the old document stays for the drain";
  };
  panel.OnElementClick = [&](TElement* E) { events.push_back("click " + name(E)); };
  panel.OnElementClickEx = [&](TElement* E, vcl::TMouseButton Button, rtl::TShiftState) {
    events.push_back("ex " + name(E) + " " + std::to_string(Button));
  };
  panel.DoClick(div);  // queued before the press: drained first
  Click(panel, 10, 40);
  EXPECT_EQ(events, (std::vector<std::string>{"click d", "ex d 0", "url a", "click a", "ex a 0"}));
  EXPECT_TRUE(panel.ClickQueue().empty());
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"next") << "rebuilt after the release";
  EXPECT_EQ(panel.Doc()->Codepage, 1251) << "with the forced code page";
}

// Emptying the queue (as a host that replaced elements does) ends the drain; the right button
// fires only the click with its button.
TEST_F(MouseTest, AHandlerThatEmptiesTheQueueEndsTheDrain) {
  THtPanel& panel =
      MakePanel(200, 100, hsbNone, u"<a id=a href=\"#x\" style=\"display:block;height:30px\">link</a>");
  int32_t urls = 0, clicks = 0, extended = 0;
  panel.OnUrlClick = [&](TElement*) {
    ++urls;
    panel.NotifyDocumentChanged();
  };
  panel.OnElementClick = [&](TElement*) { ++clicks; };
  panel.OnElementClickEx = [&](TElement*, vcl::TMouseButton, rtl::TShiftState) { ++extended; };
  Click(panel, 10, 10);
  EXPECT_EQ(urls, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(extended, 0);
  panel.OnUrlClick = nullptr;
  panel.DoClick(panel.Doc()->GetElementbyId(u"a"));
  Click(panel, 10, 10, TMouseButton::Right);
  EXPECT_EQ(clicks, 0);
  EXPECT_GE(extended, 1);
}

// A wheel turned while the button is held makes the press a scroll: nothing is clicked.
TEST_F(MouseTest, APressThatBecameAScrollClicksNothing) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto,
                              u"<a id=a href=\"#x\" style=\"display:block;height:30px\">link</a>"
                              u"<div style=\"height:1000px\"></div>");
  int32_t urls = 0;
  panel.OnUrlClick = [&](TElement*) { ++urls; };
  MoveTo(panel, 10, 10);
  headless::Press(TMouseButton::Left);
  vcl::ProcessMessages();
  headless::Wheel(-1);
  vcl::ProcessMessages();
  EXPECT_EQ(panel.OffsetY, 120);
  panel.Scroll(0, -120, true);
  headless::Release(TMouseButton::Left);
  vcl::ProcessMessages();
  EXPECT_EQ(urls, 0);
  EXPECT_TRUE(panel.ClickQueue().empty());
  headless::AdvanceTime(1000);  // not a double click
  Click(panel, 10, 10);
  EXPECT_EQ(urls, 1) << "the next press clicks again";
}

// A drag with the left button scrolls with TouchScroll; without it, a selection drag past the
// control's bottom scrolls by 10.
TEST_F(MouseTest, DraggingScrollsTheView) {
  THtPanel& panel = MakePanel(200, 100, hsbAuto, BlockPage(100, 1000));
  MoveTo(panel, 50, 80);
  headless::Press(TMouseButton::Left);
  MoveTo(panel, 50, 20);
  vcl::ProcessMessages();
  EXPECT_EQ(panel.OffsetY, 60);
  MoveTo(panel, 50, 50);
  vcl::ProcessMessages();
  EXPECT_EQ(panel.OffsetY, 30);
  headless::Release(TMouseButton::Left);
  vcl::ProcessMessages();
  panel.SetTouchScroll(false);
  panel.SetEnableSelection(true);
  MoveTo(panel, 50, 50);
  headless::Press(TMouseButton::Left);
  vcl::ProcessMessages();  // the press takes the capture: the next move reaches the panel outside it
  MoveTo(panel, 50, 130);
  vcl::ProcessMessages();
  EXPECT_EQ(panel.OffsetY, 40);
  MoveTo(panel, 50, -20);
  vcl::ProcessMessages();
  EXPECT_EQ(panel.OffsetY, 30);
  headless::Release(TMouseButton::Left);
  vcl::ProcessMessages();
}

// A double click selects the word, a third click within the double-click time the paragraph.
TEST_F(MouseTest, DoubleClickSelectsTheWordAndAThirdTheParagraph) {
  THtPanel& panel = MakePanel(300, 100, hsbNone, u"<p style=\"margin:0\">alpha beta gamma</p><p>other</p>");
  panel.SetTouchScroll(false);
  panel.SetEnableSelection(true);
  panel.Repaint();
  Click(panel, 5, 8);
  MoveTo(panel, 5, 8);
  headless::Press(TMouseButton::Left);
  vcl::ProcessMessages();
  EXPECT_EQ(panel.Doc()->Selection->GetText(), u"alpha") << "the word on the double click's press";
  headless::Release(TMouseButton::Left);
  vcl::ProcessMessages();
  headless::AdvanceTime(100);
  Click(panel, 5, 8);
  EXPECT_EQ(panel.Doc()->Selection->GetText(), u"alpha beta gamma");
  headless::AdvanceTime(2000);
  Click(panel, 5, 8);
  EXPECT_NE(panel.Doc()->Selection->GetText(), u"alpha beta gamma") << "too late for a third click";
}

// Moves queued together reach the document once, at the last point: only the element there is
// entered.
TEST_F(MouseTest, QueuedMovesCoalesceToTheLast) {
  THtPanel& panel =
      MakePanel(200, 100, hsbNone,
                u"<div id=one style=\"height:20px\"></div><div id=two style=\"height:20px\"></div>"
                u"<div id=three style=\"height:20px\"></div>");
  panel.Repaint();
  std::vector<String> entered;
  panel.OnElementEnter = [&](TElement* E) { entered.push_back(E->GetAttribute(u"id")); };
  int32_t moves = 0;
  panel.OnMouseMove = [&](rtl::TObject*, rtl::TShiftState, int32_t, int32_t) { ++moves; };
  MoveTo(panel, 10, 5);
  MoveTo(panel, 10, 25);
  MoveTo(panel, 10, 45);
  vcl::ProcessMessages();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), u"three"), 1);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), u"one"), 0);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), u"two"), 0);
}

// A hover handler that assigns new text rebuilds after the move: the document is not freed under
// its own call.
TEST_F(MouseTest, AHoverHandlersRebuildWaitsForTheMove) {
  THtPanel& panel = MakePanel(200, 100, hsbNone, u"<div id=d style=\"height:50px\"></div>");
  panel.Repaint();
  THtDocument* old = panel.Doc();
  bool stayed = false;
  panel.OnElementEnter = [&](TElement* E) {
    if (E->GetAttribute(u"id") != u"d") return;
    panel.HTML().SetText(u"<p id=new>new</p>");
    stayed = panel.Doc() == old;
  };
  MoveTo(panel, 10, 10);
  vcl::ProcessMessages();
  EXPECT_TRUE(stayed);
  EXPECT_NE(panel.Doc()->GetElementbyId(u"new"), nullptr) << "rebuilt after the move";
}

// A "title" shows in the balloon at the cursor, a "floathint" in the float window; leaving the
// element hides the balloon, leaving the float window's neighbourhood hides it after a delay.
// Nothing shows while the left button is held.
TEST_F(MouseTest, HintsShowForTheElementUnderThePointerAndHide) {
  auto& panel = MakePanel<THintPanel>(200, 100, hsbNone,
                                      u"<div id=t title=\"Hello\" style=\"height:30px\"></div>"
                                      u"<div id=f floathint=\"<b>more</b>\" style=\"height:30px\"></div>"
                                      u"<div id=n style=\"height:30px\"></div>");
  panel.Repaint();
  TElement* titled = panel.Doc()->GetElementbyId(u"t");
  TElement* floating = panel.Doc()->GetElementbyId(u"f");
  MoveTo(panel, 10, 10);
  vcl::ProcessMessages();
  EXPECT_TRUE(panel.HtHint->Showing());
  EXPECT_EQ(panel.HtHint->Description(), u"Hello");
  EXPECT_EQ(panel.HintElement, titled);
  MoveTo(panel, 10, 40);
  vcl::ProcessMessages();
  EXPECT_FALSE(panel.HtHint->Showing()) << "left the titled element";
  EXPECT_TRUE(panel.HtFloatHint->Showing());
  EXPECT_EQ(panel.HtFloatHint->HTML(), u"<b>more</b>");
  EXPECT_EQ(panel.HtFloatHint->MainDoc(), panel.Doc());
  const rtl::TRect shown = panel.HtFloatHint->ShownBounds();
  EXPECT_EQ(shown.Right - shown.Left, 200);
  EXPECT_EQ(panel.HintElement, floating);
  // Next to the float window's place it stays, to be reached by the pointer.
  MoveTo(panel, 10, 70);
  vcl::ProcessMessages();
  EXPECT_TRUE(panel.HtFloatHint->Showing());
  EXPECT_EQ(panel.HintElement, nullptr);
  MoveTo(panel, 190, 300);  // off the panel, onto the form, far from the float window
  vcl::ProcessMessages();
  EXPECT_FALSE(panel.HtFloatHint->Showing());
  headless::AdvanceTime(300);
  vcl::ProcessMessages();
  EXPECT_EQ(panel.HtFloatHint->Form(), nullptr) << "gone after the delay";

  MoveTo(panel, 10, 40);
  vcl::ProcessMessages();
  ASSERT_TRUE(panel.HtFloatHint->Showing());
  MoveTo(panel, 190, 300);
  vcl::ProcessMessages();
  EXPECT_FALSE(panel.HtFloatHint->Showing());
  EXPECT_EQ(panel.HintElement, nullptr);

  MoveTo(panel, 10, 70);
  headless::Press(TMouseButton::Left);
  MoveTo(panel, 10, 10);
  vcl::ProcessMessages();
  EXPECT_FALSE(panel.HtHint->Showing()) << "the button is held";
  headless::Release(TMouseButton::Left);
  vcl::ProcessMessages();
}

// The animation thread of a library host posts the message; the panel restyles, lays out and
// repaints on its own thread.
TEST_F(PanelTest, TheAnimationMessageFromAnotherThreadRestylesAndLaysOut) {
  THtPanel& panel = MakePanel(200, 100, hsbNone, BlockPage(50, 50));
  panel.Doc()->SetChanged(true);
  panel.Doc()->SetNeedRecalc(true);
  const int32_t repaints = panel.InvalidateCount();
  std::thread([&] { panel.PostMessage(kHtAnimationRepaintMessage, 0, 0); }).join();
  EXPECT_TRUE(panel.Doc()->Changed());
  vcl::ProcessMessages();
  EXPECT_FALSE(panel.Doc()->Changed());
  EXPECT_FALSE(panel.Doc()->NeedRecalc());
  EXPECT_GT(panel.InvalidateCount(), repaints);
}

}  // namespace
}  // namespace vexo::tests
