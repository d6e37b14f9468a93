// Mouse input through the document's three entry points on small laid-out, painted pages: hover
// and its host events, cursors, clicks with their handler order and button codes, links and
// StopPropagation, touch releases, the wheel, drags and resizes ended by a release, and handlers
// that raise, delete elements or defer work.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "input_page.h"
#include "input_support.h"
#include "recording_adapter.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/layout/overflow_data.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"

namespace vexo::tests {
namespace {

constexpr int32_t kViewWidth = 600;
constexpr int32_t kViewHeight = 400;

// Every handler the logs watch, on every element that carries them.
#define HANDLERS                                                                                 \
  u" onmouseover=h onmouseout=h onmousedown=h onmouseup=h onclick=h ondblclick=h ondragenter=h " \
  u"ondragleave=h"                                                                               \
  u" onresize=h onresizeend=h"

// Absolute boxes of fixed size: outer holds inner; a link, a link with its own cursor and a box
// with a CSS cursor beside them.
const char16_t* const kBoxesPage =
    u"<style>body { margin: 0 } .box { position: absolute; margin: 0; padding: 0; border: 0 }</style>"
    u"<div id=outer class=box style='left: 0; top: 0; width: 200px; height: 200px'" HANDLERS u">"
    u"<div id=inner class=box style='left: 50px; top: 50px; width: 50px; height: 50px'" HANDLERS u"></div>"
    u"</div>"
    u"<a id=link href=x class=box style='display: block; left: 300px; top: 0; width: 60px; height: 20px'" HANDLERS
    u">L</a>"
    u"<a id=textlink href=y class=box style='display: block; left: 400px; top: 0; width: 60px; height: 20px;"
    u" cursor: text'>T</a>"
    u"<div id=cross class=box style='left: 300px; top: 100px; width: 50px; height: 50px; cursor: crosshair'></div>";

class TInputListener : public rtl::TObject {};

class DocumentInput : public ::testing::Test {
 protected:
  void Load(const String& Html) {
    Page = std::make_unique<TInputPage>(Html, kViewWidth, kViewHeight);
    Doc = &Page->Doc();
    Adapter.Calls.clear();
    Handlers.clear();
    Doc->SetScriptAdapter(&Adapter);
    Doc->SetControl(&Control);
    Host = std::make_unique<THostEventRecorder>(*Doc);
    Adapter.Action = [this](const TRecordingAdapter::TCall& Call) { Handlers.push_back(Describe(Call)); };
  }
  TElement* ById(const String& Id) { return Doc->GetElementbyId(Id); }
  static std::string Describe(const TRecordingAdapter::TCall& Call) {
    return ElementName(Call.Element) + " " + rtl::UTF8Encode(Call.What == u"Run" ? Call.Text : u"listener");
  }
  // The host events about elements with ids, in order.
  std::vector<std::string> NamedHostEvents() const {
    std::vector<std::string> named;
    for (const std::string& e : Host->Events)
      if (e.find(" body") == std::string::npos && e.find(" html") == std::string::npos &&
          e.find(" document") == std::string::npos)
        named.push_back(e);
    return named;
  }
  void ClearLogs() {
    Handlers.clear();
    Host->Events.clear();
    Control.Cursors.clear();
  }

  TRecordingAdapter Adapter;
  TRecordingControl Control;
  std::unique_ptr<TInputPage> Page;
  THtDocument* Doc = nullptr;
  std::unique_ptr<THostEventRecorder> Host;
  std::vector<std::string> Handlers;
};

using Log = std::vector<std::string>;

// The pointer enters the inner box and its ancestors, innermost first; moving into the parent
// leaves only the child; moving off both leaves the parent.
TEST_F(DocumentInput, HoverEntersInnermostFirstAndLeavesOnlyWhatNoLongerHoldsThePointer) {
  Load(kBoxesPage);
  Move(*Doc, 75, 75);
  EXPECT_EQ(NamedHostEvents(), (Log{"OnElementEnter inner", "OnElementEnter outer"}));
  EXPECT_EQ(Handlers, (Log{"inner mouseover", "outer mouseover"}));
  EXPECT_EQ(ElementName(Doc->HoverElement()), "inner");

  ClearLogs();
  Move(*Doc, 20, 20);
  EXPECT_EQ(NamedHostEvents(), (Log{"OnElementExit inner"}));
  EXPECT_EQ(Handlers, (Log{"inner mouseout"}));

  ClearLogs();
  Move(*Doc, 250, 250);
  EXPECT_EQ(NamedHostEvents(), (Log{"OnElementExit outer"}));
  EXPECT_EQ(Handlers, (Log{"outer mouseout"}));
}

TEST_F(DocumentInput, LinksTellTheHostWhenThePointerEntersAndLeaves) {
  Load(kBoxesPage);
  Move(*Doc, 310, 10);
  Move(*Doc, 250, 250);
  EXPECT_EQ(NamedHostEvents(),
            (Log{"OnElementEnter link", "OnURLEnter link", "OnElementExit link", "OnURLExit link"}));
}

TEST(DocumentInputUnpainted, MovesBeforeTheFirstPaintDoNothing) {
  THtDocument doc;
  doc.SetInnerHTML(kBoxesPage);
  doc.CalcSize(kViewWidth, 0);
  TRecordingControl control;
  doc.SetControl(&control);
  THostEventRecorder host(doc);
  doc.DefaultCursor = rtl::crIBeam;
  Move(doc, 75, 75);
  Move(doc, -1, 5);
  EXPECT_TRUE(host.Events.empty());
  EXPECT_TRUE(control.Cursors.empty());
  EXPECT_EQ(doc.Cursor, rtl::crDefault);
  EXPECT_EQ(doc.HoverElement(), nullptr);
  EXPECT_TRUE(doc.ElementEvents().empty());
}

// The first cursor that is not the default wins, from the target up: the CSS cursor, then a link's
// hand; an element without one gives the plain default, as does a point left of or above the
// control; the host's default shows only where nothing is hit.
TEST_F(DocumentInput, TheCursorComesFromTheInnermostElementThatNamesOne) {
  struct TCase {
    int32_t X, Y;
    rtl::TCursor DefaultCursor, Expected;
  };
  const TCase cases[] = {
      {310, 10, 0, rtl::crHandPoint},  // a link without a CSS cursor
      {410, 10, 0, rtl::crIBeam},      // a link with one
      {310, 110, 0, rtl::crCross},     // a CSS cursor
      {75, 75, 0, rtl::crDefault},     // nothing names one
      {75, 75, 5, rtl::crDefault},     // an element without one replaces the host's default
      {250, 250, 5, 5},                // which shows where no element is hit
      {310, 110, 5, rtl::crCross},     // the default gives way to the CSS cursor
      {-1, 75, 5, rtl::crDefault},     // left of the control
      {75, -1, 5, rtl::crDefault},     // above it
  };
  for (const TCase& c : cases) {
    Load(kBoxesPage);
    Doc->DefaultCursor = c.DefaultCursor;
    Move(*Doc, c.X, c.Y);
    EXPECT_EQ(Doc->Cursor, c.Expected) << c.X << "," << c.Y;
    EXPECT_EQ(Control.Cursor(), c.Expected) << c.X << "," << c.Y;
  }
}

TEST_F(DocumentInput, TheControlHearsOfEachCursorChangeOnce) {
  Load(kBoxesPage);
  Move(*Doc, 310, 10);
  Move(*Doc, 312, 12);
  Move(*Doc, 75, 75);
  EXPECT_EQ(Control.Cursors, (std::vector<rtl::TCursor>{rtl::crHandPoint, rtl::crDefault}));
}

// A click queues "mousedown" on the target and its ancestors at the press, then "mouseup" and
// "click" innermost first at the release; OnClick follows each click's handlers.
TEST_F(DocumentInput, AClickRunsDownUpAndClickFromTheTargetUp) {
  Load(kBoxesPage);
  Press(*Doc, 75, 75);
  EXPECT_EQ(Handlers, (Log{"inner mousedown", "outer mousedown"}));
  EXPECT_EQ(ElementName(Doc->Event->Target), "inner");
  Handlers.clear();
  Release(*Doc, 75, 75);
  EXPECT_EQ(Handlers, (Log{"inner mouseup", "inner click", "outer mouseup", "outer click"}));
  EXPECT_EQ(NamedHostEvents(), (Log{"OnClick inner", "OnClick outer"}));
  EXPECT_TRUE(Doc->ElementEvents().empty());
}

TEST_F(DocumentInput, EachHandlerSeesTheButtonAndShiftOfItsEvent) {
  struct TCase {
    rtl::TShiftState Shift;
    int32_t Button;
    const char* ClickEvent;
  };
  const TCase cases[] = {{{rtl::ssLeft}, 1, "click"},
                         {{rtl::ssRight, rtl::ssCtrl}, 3, "click"},
                         {{rtl::ssMiddle}, 2, "click"},
                         {{rtl::ssLeft, rtl::ssDouble}, 1, "dblclick"}};
  for (const TCase& c : cases) {
    Load(kBoxesPage);
    Click(*Doc, 75, 75, c.Shift);
    ASSERT_EQ(Adapter.Calls.size(), 6u);
    for (const TRecordingAdapter::TCall& call : Adapter.Calls) {
      EXPECT_EQ(call.Button, c.Button) << c.ClickEvent;
      EXPECT_EQ(call.Shift, c.Shift) << c.ClickEvent;
    }
    EXPECT_EQ(Handlers[3], std::string("inner ") + c.ClickEvent);
  }
}

TEST_F(DocumentInput, ALinkClickRunsItsOwnHandlersAndDropsWhatFollows) {
  Load(
      u"<div "
      u"id="
      u"wrap" HANDLERS u"><a id=link href=x" HANDLERS u"><span id=label" HANDLERS u">text</span></a></div>");
  Click(*Doc, 3, 3);
  EXPECT_EQ(Handlers, (Log{"label mousedown", "link mousedown", "wrap mousedown", "label mouseup",
                           "label click", "link mouseup", "link click"}));
  EXPECT_EQ(NamedHostEvents(), (Log{"OnClick label", "OnClick link"}));
  EXPECT_TRUE(Doc->ElementEvents().empty());
}

TEST_F(DocumentInput, StopPropagationEndsTheOperationsHandlers) {
  Load(kBoxesPage);
  Adapter.Action = [this](const TRecordingAdapter::TCall& Call) {
    Handlers.push_back(Describe(Call));
    if (Handlers.back() == "inner mouseup") Doc->Event->StopPropagation();
  };
  Click(*Doc, 75, 75);
  EXPECT_EQ(Handlers, (Log{"inner mousedown", "outer mousedown", "inner mouseup"}));
  EXPECT_TRUE(Doc->ElementEvents().empty());
  // The next operation starts afresh.
  Handlers.clear();
  Press(*Doc, 75, 75);
  EXPECT_EQ(Handlers, (Log{"inner mousedown", "outer mousedown"}));
}

// A touch release clears the selection unless the view scrolled more than 5 pixels since the press.
TEST_F(DocumentInput, ATouchReleaseAfterScrollingKeepsTheSelection) {
  struct TCase {
    float Scroll;
    bool Kept;
  };
  for (const TCase c : {TCase{5, false}, TCase{6, true}, TCase{-6, true}}) {
    Load(kBoxesPage);
    Doc->SetTouchEnabled(true);
    Doc->Selection->SetStartElement(ById(u"outer"));
    Doc->Selection->SetEndElement(ById(u"link"));
    Press(*Doc, 250, 250, {rtl::ssLeft, rtl::ssTouch});
    Doc->FDocOffsetY -= c.Scroll;
    Release(*Doc, 250, 250, {rtl::ssLeft, rtl::ssTouch});
    EXPECT_EQ(!Doc->Selection->Empty(), c.Kept) << c.Scroll;
  }
}

TEST_F(DocumentInput, APressWithoutTouchClearsTheSelection) {
  Load(kBoxesPage);
  Doc->Selection->SetStartElement(ById(u"outer"));
  Doc->Selection->SetEndElement(ById(u"link"));
  Press(*Doc, 250, 250, {rtl::ssLeft, rtl::ssTouch});
  EXPECT_FALSE(Doc->Selection->Empty());
  Press(*Doc, 250, 250);
  EXPECT_TRUE(Doc->Selection->Empty());
}

// Control pixels become page points through the view's transform, halves to even; the wheel
// divides by the zoom itself and rounds halves away from zero.
TEST_F(DocumentInput, PointsConvertToThePageAsEachEntryRounds) {
  Load(kBoxesPage);
  Doc->Surface->SetScale(2);
  Page->Paint();
  Press(*Doc, 5, 7);
  EXPECT_EQ(Doc->Event->ClientX, 5);
  EXPECT_EQ(Doc->Event->ClientY, 7);
  EXPECT_EQ(Doc->Event->PageX, 2);
  EXPECT_EQ(Doc->Event->PageY, 4);
  Doc->OnMouseWheel({}, 120, {5, 7});
  EXPECT_EQ(Doc->Event->ClientX, 5);
  EXPECT_EQ(Doc->Event->PageX, 3);
  EXPECT_EQ(Doc->Event->PageY, 4);
}

TEST_F(DocumentInput, TheWheelScrollsTheBoxUnderThePointer) {
  Load(
      u"<div id=box style='overflow: auto; width: 100px; height: 100px; margin: 0'>"
      u"<div style='height: 1000px'></div></div>");
  TElement* box = ById(u"box");
  ASSERT_TRUE(box->HasOverflowData());
  Doc->OnMouseWheel({}, -120, {20, 20});
  EXPECT_EQ(box->GetScrollTop(), 12);
}

// Every scroll box under the point scrolls, the inner one too: a turn toward the user scrolls down
// by a tenth of the delta, the other way back up.
TEST_F(DocumentInput, TheWheelScrollsNestedBoxesUnderThePointerBothWays) {
  Load(
      u"<div id=outer style='overflow: auto; width: 200px; height: 200px; margin: 0'>"
      u"<div id=inner style='overflow: auto; width: 100px; height: 100px'><div style='height: 1000px'></div>"
      u"</div><div style='height: 1000px'></div></div>");
  TElement* outer = ById(u"outer");
  TElement* inner = ById(u"inner");
  Doc->OnMouseWheel({}, -120, {20, 20});
  EXPECT_EQ(outer->GetScrollTop(), 12);
  EXPECT_EQ(inner->GetScrollTop(), 12);
  Doc->OnMouseWheel({}, 120, {20, 20});
  EXPECT_EQ(outer->GetScrollTop(), 0);
  EXPECT_EQ(inner->GetScrollTop(), 0);
}

// A handler may delete the element it runs for: its later handlers and OnClick are skipped, the
// document forgets it as the target, and the host hears of the deletion once.
TEST_F(DocumentInput, AHandlerThatDeletesTheTargetLeavesNothingDangling) {
  Load(kBoxesPage);
  Adapter.Action = [this](const TRecordingAdapter::TCall& Call) {
    Handlers.push_back(Describe(Call));
    if (Handlers.back() == "inner mouseup") ById(u"outer")->DeleteChild(Call.Element);
  };
  Click(*Doc, 75, 75);
  EXPECT_EQ(Handlers,
            (Log{"inner mousedown", "outer mousedown", "inner mouseup", "outer mouseup", "outer click"}));
  EXPECT_EQ(Doc->Event->Target, nullptr);
  EXPECT_EQ(std::count(Host->Events.begin(), Host->Events.end(), "OnElementDeleted inner"), 1);
  Move(*Doc, 75, 75);
  EXPECT_EQ(ElementName(Doc->HoverElement()), "outer");
}

// The host deletes the hovered box's parent (and so the box) while the enter walk is under way:
// the walk skips both.
TEST_F(DocumentInput, AHostEventThatDeletesTheHoverChainEndsTheWalkOverIt) {
  Load(kBoxesPage);
  Doc->OnElementEnter = [this](TElement* E) {
    Host->Events.push_back("OnElementEnter " + ElementName(E));
    if (E == ById(u"inner")) Doc->Body()->DeleteChild(ById(u"outer"));
  };
  Move(*Doc, 75, 75);
  EXPECT_EQ(NamedHostEvents(),
            (Log{"OnElementEnter inner", "OnElementDeleted outer", "OnElementDeleted inner"}));
  EXPECT_EQ(Doc->HoverElement(), nullptr);
  EXPECT_EQ(Doc->Event->Target, nullptr);
  EXPECT_EQ(ById(u"inner"), nullptr);
}

TEST_F(DocumentInput, HandlerErrorsAreSwallowedOnMovesAndPassedOnByPresses) {
  Load(kBoxesPage);
  Adapter.Action = [](const TRecordingAdapter::TCall&) { throw rtl::Exception(u"handler failed"); };
  EXPECT_NO_THROW(Move(*Doc, 75, 75));
  EXPECT_TRUE(Doc->ElementEvents().empty());
  EXPECT_THROW(Press(*Doc, 75, 75), rtl::Exception);
  EXPECT_TRUE(Doc->ElementEvents().empty());
  EXPECT_THROW(Release(*Doc, 75, 75), rtl::Exception);
  EXPECT_TRUE(Doc->ElementEvents().empty());
}

TEST_F(DocumentInput, WithoutAScriptAdapterClicksStillReachTheHost) {
  const TNoScriptAdapterClass noAdapters;
  Load(kBoxesPage);
  Doc->SetScriptAdapter(nullptr);
  ASSERT_EQ(Doc->GetScriptAdapter(), nullptr);
  Click(*Doc, 310, 10);
  Click(*Doc, 75, 75);
  EXPECT_EQ(NamedHostEvents(), (Log{"OnClick link", "OnClick inner", "OnClick outer"}));
  EXPECT_TRUE(Handlers.empty());
  EXPECT_TRUE(Doc->ElementEvents().empty());
}

// Work deferred during an operation runs after its handlers, unless its owner was deleted first;
// outside an operation it runs at once.
TEST_F(DocumentInput, DeferredWorkRunsWhenTheOperationEnds) {
  Load(kBoxesPage);
  Log done;
  Adapter.Action = [&](const TRecordingAdapter::TCall& Call) {
    Handlers.push_back(Describe(Call));
    if (Handlers.back() == "inner mousedown") {
      Doc->DeferUntilInputEnds(ById(u"outer"), [&] { done.push_back("kept"); });
      Doc->DeferUntilInputEnds(ById(u"inner"), [&] { done.push_back("dropped"); });
    }
    if (Handlers.back() == "outer mousedown") {
      done.push_back("handlers");
      ById(u"outer")->DeleteChild(ById(u"inner"));
    }
  };
  Press(*Doc, 75, 75);
  EXPECT_EQ(done, (Log{"handlers", "kept"}));
  Doc->DeferUntilInputEnds(ById(u"outer"), [&] { done.push_back("at once"); });
  EXPECT_EQ(done.back(), "at once");
}

// While a drag that moved goes on, the elements newly under the pointer are entered (each with its
// ancestors, as queued per element), those no longer under it left; the release leaves the rest and
// ends the drag. The document needs a listener of its own for any of this.
TEST_F(DocumentInput, DragsEnterAndLeaveTheElementsUnderThePointer) {
  Load(kBoxesPage);
  TInputListener listener;
  Doc->AddEventListener(u"drop", &listener);
  TElement* link = ById(u"link");
  Doc->DragElement = link;
  link->Flags.Include(efDragMoved);
  Move(*Doc, 75, 75, {rtl::ssLeft});
  EXPECT_EQ(Handlers, (Log{"inner dragenter", "outer dragenter", "outer dragenter"}));
  ASSERT_EQ(Doc->ElementsUnderDrag().size(), 4u);
  EXPECT_EQ(ElementName(Doc->ElementsUnderDrag().front()), "inner");
  EXPECT_EQ(ElementName(Doc->ElementsUnderDrag().back()), "document");

  Handlers.clear();
  Move(*Doc, 20, 20, {rtl::ssLeft});
  EXPECT_EQ(Handlers, (Log{"inner dragleave", "outer dragleave"}));
  EXPECT_EQ(ElementName(Doc->ElementsUnderDrag().front()), "outer");

  Handlers.clear();
  Release(*Doc, 20, 20);
  // The drop reaches the document's listener before the drag leaves what is left under it.
  EXPECT_EQ(Handlers, (Log{"document listener", "outer dragleave"}));
  EXPECT_EQ(Doc->DragElement, nullptr);
  EXPECT_TRUE(Doc->ElementsUnderDrag().empty());
}

TEST_F(DocumentInput, DragsRaiseNoEnterOrLeaveWithoutTheDocumentsListener) {
  Load(kBoxesPage);
  Doc->DragElement = ById(u"link");
  Doc->DragElement->Flags.Include(efDragMoved);
  Move(*Doc, 75, 75, {rtl::ssLeft});
  EXPECT_TRUE(Handlers.empty());
  EXPECT_TRUE(Doc->ElementsUnderDrag().empty());
}

// While a resize goes on, each move is the resized element's, with its "resize" handler, and the
// cursor shows the handle it is resized by; a move without the button ends it.
TEST_F(DocumentInput, MovesDuringAResizeGoToTheResizedElement) {
  Load(kBoxesPage);
  Doc->SizingElement = ById(u"outer");
  Doc->SizingHandle = spRB;
  Move(*Doc, 310, 10, {rtl::ssLeft});
  EXPECT_EQ(Handlers, (Log{"outer resize"}));
  EXPECT_EQ(Control.Cursor(), rtl::crSizeNWSE);
  EXPECT_EQ(Doc->HoverElement(), nullptr);
  Move(*Doc, 310, 10);
  EXPECT_EQ(Doc->SizingElement, nullptr);
  EXPECT_EQ(Control.Cursor(), rtl::crHandPoint);
}

// The highest z-index layer is walked first: the box painted on top takes the press though it comes
// first in the document.
TEST_F(DocumentInput, APressHitsTheHighestLayerFirst) {
  Load(
      u"<style>div { position: absolute; left: 0; top: 0; width: 50px; height: 50px }</style>"
      u"<div id=top style='z-index: 2'" HANDLERS u"></div><div id=below" HANDLERS u"></div>");
  Press(*Doc, 10, 10);
  EXPECT_EQ(ElementName(Doc->Event->Target), "top");
  EXPECT_EQ(Handlers, (Log{"top mousedown"}));
}

// A restyle that started a transition from an automatic value asks for every style to be computed
// again; the move does that and clears the request.
TEST_F(DocumentInput, AMoveThatRestylesAnswersARequestToRestyleEverything) {
  Load(u"<style>#inner:hover { color: red }</style>" + String(kBoxesPage));
  Doc->RestyleAll = true;
  Move(*Doc, 75, 75);
  EXPECT_FALSE(Doc->RestyleAll);
  EXPECT_GT(Host->Repaints, 0);
  EXPECT_TRUE(ById(u"outer")->StyleCalculated());
}

// A release ends a resize: the user's size goes into the element's style, the host and the
// element's handler hear of it, and the user size is reset.
TEST_F(DocumentInput, AReleaseEndsAResize) {
  Load(kBoxesPage);
  TElement* outer = ById(u"outer");
  Doc->SizingElement = outer;
  outer->Flags.Include(efHSizeTracking);
  outer->SetUserWidth(150);
  Release(*Doc, 250, 250);
  EXPECT_EQ(NamedHostEvents(), (Log{"OnElementResizeEnd outer"}));
  EXPECT_EQ(Handlers, (Log{"outer resizeend"}));
  EXPECT_EQ(Doc->SizingElement, nullptr);
  EXPECT_FALSE(outer->Flags.Contains(efHSizeTracking));
  EXPECT_EQ(outer->UserWidth(), 0);
  EXPECT_NE(outer->GetAttribute(u"style").find(u"width:150px"), String::npos);
}

}  // namespace
}  // namespace vexo::tests
