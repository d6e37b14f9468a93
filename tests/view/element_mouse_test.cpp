// Mouse input on painted pages: the targets of moves and presses, the order of the queued
// "mousedown", "mouseup" and click events, the active state's rollback when queueing fails, drags
// and resizes begun by the press, the cursors a move arms, hover, and wheel scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_page.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/input/hit_test.h"
#include "vexo/view/layout/overflow_data.h"

namespace vexo {
namespace {

using tests::TInputPage;
using Events = std::vector<std::string>;

// Three nested blocks at the top left: "inner" 50 x 20 in "mid" 100 x 50 in "outer" 200 x 100.
const String kNested =
    u"<body id=body style='margin:0'><div id=outer style='width:200px;height:100px'><div id=mid "
    u"style='width:100px;height:50px'><div id=inner style='width:50px;height:20px'></div></div></div>"
    u"</body>";

// The events of elements with an id, in queue order.
Events WithIds(const Events& All) {
  Events kept;
  // A search with rfind that may start no later than position 0 is a test for a prefix. Events of
  // elements without one of these ids are dropped, and the order of the rest is kept.
  for (const std::string& e : All)
    if (e.rfind("outer:", 0) == 0 || e.rfind("mid:", 0) == 0 || e.rfind("inner:", 0) == 0 ||
        e.rfind("body:", 0) == 0 || e.rfind("drag", 0) == 0 || e.rfind("grand", 0) == 0)
      kept.push_back(e);
  return kept;
}

// The target's events come first and those of its ancestors follow outwards. On release each
// element queues its "mouseup" and its click together before its parent's turn, so the two kinds
// alternate.
TEST(ElementMouse, PressAndReleaseQueueInTargetOrder) {
  TInputPage page(kNested);
  EXPECT_EQ(page.Press(10, 10), &page.ById(u"inner"));
  EXPECT_EQ(WithIds(page.TakeEvents()),
            (Events{"inner:mousedown", "mid:mousedown", "outer:mousedown", "body:mousedown"}));
  EXPECT_TRUE(page.ById(u"mid").CurrentPC().Contains(pcActive));
  page.Release(10, 10);
  EXPECT_EQ(WithIds(page.TakeEvents()),
            (Events{"inner:mouseup", "inner:click", "mid:mouseup", "mid:click", "outer:mouseup",
                    "outer:click", "body:mouseup", "body:click"}));
  EXPECT_FALSE(page.ById(u"mid").CurrentPC().Contains(pcActive));
  // A second press at the same place is a new activation; a double click queues "dblclick".
  page.Press(60, 30);
  // The point (60, 30) is outside inner, which ends at 50 x 20, but within mid's 100 x 50, so mid
  // is the target and inner queues nothing.
  EXPECT_EQ(WithIds(page.TakeEvents()), (Events{"mid:mousedown", "outer:mousedown", "body:mousedown"}));
  // The ssDouble in the shift state is what turns "click" into "dblclick"; the "mouseup" events
  // stay as they are.
  page.Release(60, 30, rtl::TShiftState{rtl::ssLeft, rtl::ssDouble});
  EXPECT_EQ(WithIds(page.TakeEvents()), (Events{"mid:mouseup", "mid:dblclick", "outer:mouseup",
                                                "outer:dblclick", "body:mouseup", "body:dblclick"}));
}

// The point (10, 10) is in inner, which takes pointer events again although its parent does not.
// At (100, 50) there is just outer, which lets the pointer through to the body.
TEST(ElementMouse, PointerEventsNoneLetsChildrenBeTargets) {
  TInputPage page(
      u"<body style='margin:0'><div id=outer style='pointer-events:none;width:200px;height:100px'><div "
      u"id=inner style='pointer-events:auto;width:50px;height:20px'></div></div></body>");
  EXPECT_EQ(page.Press(10, 10), &page.ById(u"inner"));
  EXPECT_EQ(page.Move(10, 10), &page.ById(u"inner"));
  EXPECT_EQ(page.Press(100, 50), page.Doc().Body());
  EXPECT_EQ(page.Move(100, 50), page.Doc().Body());
}

TEST(ElementMouse, HiddenUndrawnAndDraggedElementsAreNotHit) {
  TInputPage page(
      u"<body style='margin:0'><div id=a style='width:100px;height:40px'></div>"
      u"<div id=b style='visibility:hidden;width:100px;height:40px'><div id=c "
      u"style='visibility:visible;width:50px;height:20px'></div></div></body>");
  TElement& a = page.ById(u"a");
  EXPECT_TRUE(a.HitTest(10, 10, true, false));
  // The list of elements at a point does not look below a hidden element.
  EXPECT_FALSE(page.ById(u"b").HitTest(80, 50, true, false));
  // The element b starts at y 40, below a, so (10, 50) falls inside the visible c, which covers x
  // 0 to 50 and y 40 to 60. It must still be absent from the list.
  const rtl::TRefPtr<IHtNodeList> list = page.Doc().ElementsFromPoint(10, 50);
  for (int32_t i = 0; i < list->GetCount(); ++i)
    EXPECT_NE(list->GetNode(i), &page.ById(u"c"));
  // The point stays inside a, so the misses that follow come from the flags alone: first
  // efDragMoved set, then efDrawn cleared.
  a.Flags.Include(efDragMoved);
  EXPECT_FALSE(a.HitTest(10, 10, true, false));
  a.Flags.Exclude(efDragMoved);
  a.Flags.Exclude(efDrawn);
  EXPECT_FALSE(a.HitTest(10, 10, true, false));
  EXPECT_EQ(int{a.HitTestEx(10, 10)}, int{htOutside});
  // An element being resized holds the pointer wherever it is.
  a.Flags.Include(efDrawn);
  // The point (300, 300) is far outside a's 100 x 40, so a hit there can come from the tracking
  // flag alone. efDrawn had to be restored first, as an undrawn element is not hit.
  a.Flags.Include(efHSizeTracking);
  EXPECT_TRUE(a.InternalHitTest(300, 300, 0, 0, true, false));
  EXPECT_EQ(int{a.HitTestEx(300, 300)}, int{htInside});
}

// An element whose queueing of "mouseup" fails.
class TFailingMouseUp : public TElement {
  VEXO_CLASS_META(TFailingMouseUp, TElementClass)

 public:
  // Throws before the base call, so the "mouseup" is not queued; other events take the normal way.
  void RunEvent(const String& Event, rtl::TShiftState Shift) override {
    if (Event == u"mouseup") throw rtl::Exception(u"queue full");
    TElement::RunEvent(Event, Shift);
  }
};

VEXO_IMPLEMENT_CLASS_OF(TFailingMouseUp, TElement, TElementClass)

TEST(ElementMouse, AFailedReleaseStillEndsTheActiveState) {
  // The class must be registered before the page is parsed, because that is when the element for
  // the tag is made. Afterwards the tag gets the class registered for "*", so that later pages do
  // not get the failing one.
  HtRegisterElementClass(u"x-fail", &TFailingMouseUp::StaticClass());
  TInputPage page(
      u"<body style='margin:0'><x-fail id=f style='display:block;width:50px;height:20px'></x-fail></body>");
  HtRegisterElementClass(u"x-fail", HtGetElementClass(u"*"));
  TElement& f = page.ById(u"f");
  page.Press(10, 10);
  ASSERT_TRUE(f.CurrentPC().Contains(pcActive));
  // Set by hand so that the test can see it cleared: leaving the active state must make the style
  // be calculated again, even when the release throws.
  f.Flags.Include(efStyleCalculated);
  EXPECT_THROW(page.Release(10, 10), rtl::Exception);
  EXPECT_FALSE(f.CurrentPC().Contains(pcActive));
  EXPECT_FALSE(f.Flags.Contains(efStyleCalculated));
}

TEST(ElementMouse, TheDeepestDraggableElementIsDragged) {
  TInputPage page(
      u"<body style='margin:0'><div id=drag draggable=true style='width:100px;height:50px'>"
      u"<div id=child style='width:80px;height:40px'><div id=grand style='-webkit-user-drag:"
      u"element;width:60px;height:30px' draggable=true></div></div></div></body>");
  // The point (10, 10) lies in all three nested blocks, and both drag and grand are draggable. The
  // innermost one wins, and the outer one must not get the flag.
  TElement& grand = page.ById(u"grand");
  page.Press(10, 10);
  EXPECT_EQ(page.Doc().DragElement, &grand);
  EXPECT_TRUE(grand.Flags.Contains(efDrag));
  EXPECT_FALSE(page.ById(u"drag").Flags.Contains(efDrag));
  EXPECT_EQ(page.Doc().DragPoint, (rtl::TPoint{10, 10}));
  // A static element is offset relatively while dragged; its old position is kept.
  EXPECT_EQ(grand.Style()->Position(), epRelative);
  EXPECT_EQ(page.Doc().DragElementPosition, epStatic);
}

TEST(ElementMouse, EdgeCursorsReachUnderFivePixels) {
  // The margin box ends at x 110 and y 60.
  TInputPage page(
      u"<body style='margin:0'><div id=r style='resize:both;overflow:auto;width:100px;"
      u"height:50px;margin:0 10px 10px 0'></div></body>");
  TElement& r = page.ById(u"r");
  // The reach is less than 5 pixels on both sides of an edge: x 106 and 114 are 4 away from 110
  // and arm the cursor, while 105 and 115 are 5 away and do not. The last point is 12 from the
  // right edge but 4 from the bottom one, so it gives the vertical split.
  const struct {
    int32_t X, Y;
    rtl::TCursor Cursor;
  } cases[] = {{106, 20, rtl::crHSplit},  {105, 20, rtl::crDefault}, {114, 20, rtl::crHSplit},
               {115, 20, rtl::crDefault}, {50, 56, rtl::crVSplit},   {50, 55, rtl::crDefault},
               {98, 56, rtl::crVSplit}};
  for (const auto& c : cases) {
    // Both are reset before each move, so that what an earlier case armed cannot pass for the
    // result of this one.
    page.Doc().Cursor = rtl::crDefault;
    page.Doc().SizingElement = nullptr;
    page.Move(c.X, c.Y);
    EXPECT_EQ(page.Doc().Cursor, c.Cursor) << c.X << ", " << c.Y;
    EXPECT_EQ(page.Doc().SizingElement, c.Cursor == rtl::crDefault ? nullptr : &r) << c.X << ", " << c.Y;
  }
  // With the button down nothing is armed, and the element being resized is not walked.
  page.Doc().Cursor = rtl::crDefault;
  page.Doc().SizingElement = nullptr;
  // At x 108 the pointer is 2 from the edge and would arm the horizontal cursor if the button were
  // up.
  page.Move(108, 20, rtl::TShiftState{rtl::ssLeft});
  EXPECT_EQ(page.Doc().Cursor, rtl::crDefault);
}

TEST(ElementMouse, PressesOnEdgesAndHandlesBeginResizes) {
  TInputPage page(
      u"<body style='margin:0'><div id=r style='resize:both;overflow:auto;width:100px;"
      u"height:50px'></div></body>");
  TElement& r = page.ById(u"r");
  // Without margins the box ends at x 100 and y 50. This press is 2 from the right edge and 30
  // from the bottom, so it picks the right-middle handle and tracks the width alone.
  page.Press(98, 20);
  EXPECT_EQ(page.Doc().SizingElement, &r);
  EXPECT_EQ(page.Doc().SizingHandle, spRM);
  EXPECT_TRUE(r.Flags.Contains(efHSizeTracking));
  EXPECT_FALSE(r.Flags.Contains(efVSizeTracking));
  // No release follows the press, so the flag is cleared by hand; left set, it would spoil the
  // check of the next press.
  r.Flags.Exclude(efHSizeTracking);
  // Being 2 from both edges makes this the corner, which tracks both directions.
  page.Press(98, 48);
  EXPECT_EQ(page.Doc().SizingHandle, spRB);
  EXPECT_TRUE(r.Flags.Contains(efHSizeTracking) && r.Flags.Contains(efVSizeTracking));
  r.Flags.Exclude(efHSizeTracking);
  r.Flags.Exclude(efVSizeTracking);
  // A designer-selected element is resized by its handles, the left-top one here.
  r.Flags.Include(efDesignerSelected);
  // Cleared so that the move has to arm the element itself; the press after it then chooses the
  // handle and starts the tracking.
  page.Doc().SizingElement = nullptr;
  page.Move(2, 2);
  EXPECT_EQ(page.Doc().Cursor, rtl::crSizeNWSE);
  EXPECT_EQ(page.Doc().SizingElement, &r);
  page.Press(2, 2);
  EXPECT_EQ(page.Doc().SizingHandle, spLT);
  EXPECT_TRUE(r.Flags.Contains(efHSizeTracking) && r.Flags.Contains(efVSizeTracking));
}

TEST(ElementMouse, HoverEntersAndLeavesOnce) {
  TInputPage page(
      u"<body style='margin:0'><a id=link href='x.html' style='display:block;width:50px;"
      u"height:20px'></a></body>");
  std::vector<TElement*> entered, exited, urls;
  page.Doc().OnElementEnter = [&](TElement* E) { entered.push_back(E); };
  page.Doc().OnElementExit = [&](TElement* E) { exited.push_back(E); };
  page.Doc().OnURLEnter = [&](TElement* E) { urls.push_back(E); };
  TElement& link = page.ById(u"link");
  // The calls go straight to the element, without a hit test. The second enter and the second
  // leave find the state already changed, so they neither call a handler nor queue an event; the
  // link's href is what brings OnURLEnter in.
  link.DoMouseEnter(0, 0, {});
  link.DoMouseEnter(0, 0, {});
  link.DoMouseLeave(0, 0, {});
  link.DoMouseLeave(0, 0, {});
  EXPECT_EQ(entered, std::vector<TElement*>{&link});
  EXPECT_EQ(exited, std::vector<TElement*>{&link});
  EXPECT_EQ(urls, std::vector<TElement*>{&link});
  EXPECT_EQ(page.TakeEvents(), (Events{"link:mouseover", "link:mouseout"}));
}

TEST(ElementMouse, TheWheelScrollsEveryScrollBoxUnderThePoint) {
  TInputPage page(
      u"<body style='margin:0'><div id=box style='overflow:auto;width:100px;height:50px'>"
      u"<div style='height:500px'></div></div></body>");
  TElement& box = page.ById(u"box");
  ASSERT_NE(box.OverflowData(), nullptr);
  // The content is 500 high in a box of 50, so there is room to scroll. A delta of -120 moves the
  // offset from 0 to 12, and the opposite delta brings it back.
  page.Doc().MouseWheel({}, -120, {10, 10});
  EXPECT_EQ(box.OverflowData()->VOffset(), 12);
  page.Doc().MouseWheel({}, 120, {10, 10});
  EXPECT_EQ(box.OverflowData()->VOffset(), 0);
  // At y 300 the pointer is below the box, which ends at 50, so the same delta leaves its offset
  // at 0.
  page.Doc().MouseWheel({}, -120, {10, 300});
  EXPECT_EQ(box.OverflowData()->VOffset(), 0);
}

}  // namespace
}  // namespace vexo
