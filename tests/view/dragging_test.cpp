// Dragging through the document's mouse entry points on painted pages: the start threshold, the
// kept or restored place, "drop" and "dragend" with the host's events, sortable containers
// reordered at any zoom and scroll with their items' slide start values, and group tags dropped on
// header cells.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input_page.h"
#include "input_support.h"
#include "recording_adapter.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"

namespace vexo::tests {
namespace {

using Log = std::vector<std::string>;

constexpr int32_t kDragViewWidth = 600;
constexpr int32_t kDragViewHeight = 400;

#define DRAG_HANDLERS u" ondragstart=h ondrop=h ondragend=h"

// Three draggable boxes, absolute, relative and static, and a drop zone holding a target.
const char16_t* const kDragPage =
    u"<style>body { margin: 0 } div { margin: 0; padding: 0; border: 0 }</style>"
    u"<div id=abs draggable=true style='position: absolute; left: 100px; top: 100px; width: 50px; height: 50px'"
    DRAG_HANDLERS u"></div>"
    u"<div id=rel draggable=true style='position: relative; left: 5px; top: 7px; width: 50px; height: 50px'"
    DRAG_HANDLERS u"></div>"
    u"<div id=stat draggable=true style='width: 50px; height: 50px'" DRAG_HANDLERS u"></div>"
    u"<div id=zone style='position: absolute; left: 300px; top: 0; width: 200px; height: 200px'" DRAG_HANDLERS u">"
    u"<div id=target style='width: 100px; height: 100px'" DRAG_HANDLERS u"></div></div>";

class Dragging : public ::testing::Test {
 protected:
  void Load(const String& Html) {
    Page = std::make_unique<TInputPage>(Html, kDragViewWidth, kDragViewHeight);
    Doc = &Page->Doc();
    Handlers.clear();
    Doc->SetScriptAdapter(&Adapter);
    Host = std::make_unique<THostEventRecorder>(*Doc);
    Adapter.Action = [this](const TRecordingAdapter::TCall& Call) {
      Handlers.push_back(ElementName(Call.Element) + " " + rtl::UTF8Encode(Call.Text));
    };
  }
  TElement& ById(const String& Id) const { return Page->ById(Id); }
  // A press at From, moves to each point with the left button down, a release at the last one
  // (From when there are no moves); points in control pixels.
  void Drag(rtl::TPoint From, const std::vector<rtl::TPoint>& Moves) {
    Press(*Doc, From.X, From.Y);
    rtl::TPoint at = From;
    for (const rtl::TPoint& P : Moves) {
      Move(*Doc, P.X, P.Y, {rtl::ssLeft});
      at = P;
    }
    Release(*Doc, at.X, at.Y);
  }
  // The ids of E's element children in order.
  static Log Children(const TElement& E) {
    Log ids;
    for (int32_t i = 0; i < E.Count(); ++i)
      if (const TElement* child = E.E_(i); !child->Tag().empty()) ids.push_back(ElementName(child));
    return ids;
  }
  // The host's drag events only.
  Log DragHostEvents() const {
    Log events;
    for (const std::string& e : Host->Events)
      if (e.rfind("OnElementDrag", 0) == 0) events.push_back(e);
    return events;
  }

  TRecordingAdapter Adapter;
  std::unique_ptr<TInputPage> Page;
  THtDocument* Doc = nullptr;
  std::unique_ptr<THostEventRecorder> Host;
  Log Handlers;
};

// Within 10 pixels of the press on both axes nothing moves; past them on either axis "dragstart"
// runs once and the offsets follow the pointer.
TEST_F(Dragging, TheDragStartsPastTenPixelsOnEitherAxis) {
  struct TCase {
    int32_t DX, DY;
    bool Starts;
  };
  const TCase cases[] = {{10, 10, false}, {-10, 10, false}, {11, 0, true},
                         {0, 11, true},   {-11, 0, true},   {0, -11, true}};
  for (const TCase& c : cases) {
    Load(kDragPage);
    Press(*Doc, 120, 120);
    Move(*Doc, 120 + c.DX, 120 + c.DY, {rtl::ssLeft});
    const bool started = ById(u"abs").Flags.Contains(efDragMoved);
    EXPECT_EQ(started, c.Starts) << c.DX << "," << c.DY;
    EXPECT_EQ(Handlers, c.Starts ? Log{"abs dragstart"} : Log{}) << c.DX << "," << c.DY;
    EXPECT_EQ(Doc->DragX, c.Starts ? c.DX : 0);
    EXPECT_EQ(Doc->DragY, c.Starts ? c.DY : 0);
  }
}

TEST_F(Dragging, LaterMovesFollowWithoutAnotherStartAndPointsLeftOfTheViewAreIgnored) {
  Load(kDragPage);
  Press(*Doc, 120, 120);
  Move(*Doc, 140, 120, {rtl::ssLeft});
  Move(*Doc, 150, 90, {rtl::ssLeft});
  Move(*Doc, 0, 50, {rtl::ssLeft});
  EXPECT_EQ(Handlers, Log{"abs dragstart"});
  EXPECT_EQ(Doc->DragX, 30);
  EXPECT_EQ(Doc->DragY, -30);
  EXPECT_EQ(DragHostEvents(), (Log{"OnElementDragMoved abs 140,120", "OnElementDragMoved abs 150,90"}));
}

// A positioned element keeps its new place as inline offsets added to its old ones; a static one
// falls back to its place. Each gets its own position back.
TEST_F(Dragging, PositionedElementsKeepTheirNewPlaceAndStaticOnesFallBack) {
  struct TCase {
    const char16_t* Id;
    rtl::TPoint Press;
    int32_t Left, Top;
    TElementPosition Position;
  };
  const TCase cases[] = {{u"abs", {120, 120}, 130, 120, epAbsolute},
                         {u"rel", {20, 20}, 35, 27, epRelative},
                         {u"stat", {20, 120}, 0, 0, epStatic}};
  for (const TCase& c : cases) {
    Load(kDragPage);
    Drag(c.Press, {{c.Press.X + 30, c.Press.Y + 20}});
    Page->Paint();
    const TElementStyle& style = *ById(c.Id).Style();
    EXPECT_EQ(style.Left.GetPixels(), c.Left) << rtl::UTF8Encode(c.Id);
    EXPECT_EQ(style.Top.GetPixels(), c.Top) << rtl::UTF8Encode(c.Id);
    EXPECT_EQ(style.Position(), c.Position) << rtl::UTF8Encode(c.Id);
    EXPECT_EQ(Doc->DragX, 0);
    EXPECT_EQ(Doc->DragY, 0);
  }
}

// "drop" goes to the element under the point and each ancestor, then "dragend" to the dragged one;
// the host hears of the end with the point.
TEST_F(Dragging, TheDropRunsUpFromTheElementUnderThePointThenTheDragEnds) {
  Load(kDragPage);
  Drag({120, 120}, {{330, 30}});
  EXPECT_EQ(Handlers, (Log{"abs dragstart", "target drop", "zone drop", "abs dragend"}));
  EXPECT_EQ(ElementName(Doc->Event->Target), "target");
  EXPECT_EQ(DragHostEvents(), (Log{"OnElementDragMoved abs 330,30", "OnElementDragEnd abs 330,30"}));
  EXPECT_EQ(Doc->DragElement, nullptr);
}

TEST_F(Dragging, ADropOnNothingStillEndsTheDrag) {
  Load(kDragPage);
  Drag({120, 120}, {{900, 900}});
  EXPECT_EQ(Handlers, (Log{"abs dragstart", "abs dragend"}));
  EXPECT_EQ(ElementName(Doc->Event->Target), "nil");
}

// A press and release without a move is a click: no drop, no end for the host.
TEST_F(Dragging, AnUnmovedDragRaisesNoDropAndNoHostEnd) {
  Load(kDragPage);
  Drag({120, 120}, {{125, 125}});
  EXPECT_EQ(Handlers, Log{});
  EXPECT_EQ(DragHostEvents(), Log{});
  EXPECT_FALSE(ById(u"abs").Flags.Contains(efDrag));
  EXPECT_EQ(ById(u"abs").Style()->Position(), epAbsolute);
}

// Sortable lists: items 20 pixels high in a column, and 50 pixels wide in a row.
const char16_t* const kSortablePage =
    u"<style>body { margin: 0 } ul { margin: 0; padding: 0; list-style: none }"
    u" li { height: 20px; margin: 0; transition: top 1s, left 1s }"
    u" .row span { display: inline-block; width: 50px; height: 20px }</style>"
    u"<ul id=list class=sortable style='width: 200px'>"
    u"<li id=a draggable=true></li><li id=b draggable=true></li><li id=c draggable=true></li>"
    u"<li id=d draggable=true></li></ul>"
    u"<ul id=other class=sortable style='width: 200px; margin-top: 20px'>"
    u"<li id=x draggable=true></li><li id=y draggable=true></li></ul>"
    u"<div id=row class='sortable row' style='width: 400px'>"
    u"<span id=p draggable=true></span><span id=q draggable=true></span>"
    u"<span id=r draggable=true></span><span id=s draggable=true></span></div>";

// Lines of the list sit at 0, 20, 40 and 60: a drop whose top is at 50 is as near the third line
// as the fourth, and goes to the earlier, before "c" (whose right edge is past the drop's middle).
// A drop on the item's own line leaves it where it is.
TEST_F(Dragging, AColumnDropTakesTheEarlierOfTwoEquallyNearLines) {
  struct TCase {
    rtl::TPoint To;
    Log Order;
  };
  const TCase cases[] = {{{10, 60}, {"b", "a", "c", "d"}}, {{40, 10}, {"a", "b", "c", "d"}}};
  for (const TCase& c : cases) {
    Load(kSortablePage);
    Drag({10, 10}, {c.To});
    EXPECT_EQ(Children(ById(u"list")), c.Order) << c.To.X << "," << c.To.Y;
  }
}

// In a row the drop goes before the item under it when that item's right edge lies right of the
// dragged item's middle, after it otherwise.
TEST_F(Dragging, ARowDropGoesBeforeOrAfterTheItemByTheDraggedMiddle) {
  struct TCase {
    const char16_t* Id;
    int32_t DX;
    Log Order;
  };
  const TCase cases[] = {{u"s", -85, {"p", "s", "q", "r"}},  // left edge 65: q ends at 100 > 90
                         {u"s", -60, {"p", "q", "s", "r"}},  // left edge 90: 100 < 115
                         {u"p", 80, {"q", "p", "r", "s"}}};  // left edge 80: q ends at 100 < 105
  for (const TCase& c : cases) {
    Load(kSortablePage);
    const TElement& item = ById(c.Id);
    const int32_t x = static_cast<int32_t>(item.GetRealLeft() + item.OuterRect.Left) + 10;
    const int32_t y = static_cast<int32_t>(item.GetRealTop() + item.OuterRect.Top) + 10;
    Drag({x, y}, {{x + c.DX, y}});
    EXPECT_EQ(Children(ById(u"row")), c.Order) << rtl::UTF8Encode(c.Id) << c.DX;
  }
}

// The list's items lie at 0..80, the other list's at 100 and 120.
TEST_F(Dragging, AnItemMovesIntoAnotherSortableContainerBeforeTheItemOnTheNearestLine) {
  Load(kSortablePage);
  Drag({10, 10}, {{10, 130}});
  EXPECT_EQ(Children(ById(u"list")), (Log{"b", "c", "d"}));
  EXPECT_EQ(Children(ById(u"other")), (Log{"x", "a", "y"}));
}

// A sortable container without lines takes the item at its end.
TEST_F(Dragging, AnEmptySortableContainerTakesTheItemAtItsEnd) {
  Load(
      u"<style>body { margin: 0 } ul { margin: 0; padding: 0; list-style: none } li { height: 20px }</style>"
      u"<ul id=list class=sortable><li id=a draggable=true></li><li id=b draggable=true></li></ul>"
      u"<div id=empty class=sortable style='height: 100px'></div>");
  Drag({10, 10}, {{10, 90}});
  EXPECT_EQ(Children(ById(u"list")), Log{"b"});
  EXPECT_EQ(Children(ById(u"empty")), Log{"a"});
}

// The sortable element under the drop is found in document coordinates, zoomed or scrolled alike.
TEST_F(Dragging, TheTargetContainerIsFoundAtAnyZoomAndScroll) {
  const String page =
      u"<style>body { margin: 0 } ul { margin: 0; padding: 0; list-style: none; position: absolute;"
      u" width: 100px } li { height: 20px }</style>"
      u"<ul id=left class=sortable style='left: 0; top: 300px'><li id=a draggable=true></li>"
      u"<li id=b draggable=true></li></ul>"
      u"<ul id=right class=sortable style='left: 200px; top: 300px'><li id=x draggable=true></li></ul>"
      u"<div style='height: 2000px'></div>";
  struct TCase {
    float Scale;
    int32_t ScrollTop;
  };
  for (const TCase c : {TCase{2, 0}, TCase{1, 250}, TCase{2, 250}}) {
    Load(page);
    Doc->Surface->SetScale(c.Scale);
    Doc->SetScrollTop(c.ScrollTop);
    Page->Paint();
    const auto control = [&](int32_t X, int32_t Y) {
      return rtl::TPoint{static_cast<int32_t>(X * c.Scale),
                         static_cast<int32_t>((Y - c.ScrollTop) * c.Scale)};
    };
    Drag(control(10, 310), {control(210, 310)});
    EXPECT_EQ(Children(ById(u"left")), Log{"b"}) << c.Scale << " " << c.ScrollTop;
    EXPECT_EQ(Children(ById(u"right")), (Log{"a", "x"})) << c.Scale << " " << c.ScrollTop;
  }
}

// After the reorder each moved item starts its slide from its old place: its Old offset added to
// its new place gives where it was; an item that stayed does not slide.
TEST_F(Dragging, SettledItemsSlideFromTheirOldPlaces) {
  Load(kSortablePage);
  Drag({10, 10}, {{10, 60}});
  Page->Paint();
  ASSERT_EQ(Children(ById(u"list")), (Log{"b", "a", "c", "d"}));
  const TElementStyle& b = *ById(u"b").Style();
  ASSERT_NE(b.Old, nullptr);
  EXPECT_EQ(b.Old->Top.GetPixels(), 20);  // from 20 to 0
  EXPECT_EQ(b.Old->Left.GetPixels(), 0);
  const TElementStyle& a = *ById(u"a").Style();
  ASSERT_NE(a.Old, nullptr);
  EXPECT_EQ(a.Old->Top.GetPixels(), 50 - 20);  // from where it was dropped, 50, to 20
  const TElementStyle* d = ById(u"d").Style();
  EXPECT_TRUE(!d->Old || d->Old->Top.GetPixels() == 0);
}

// A table whose column ungrouping the test records.
class TUngroupProbe : public TTableElement {
  VEXO_CLASS_META(TUngroupProbe, TElementClass)

 public:
  void Ungroup(const String& ColName, int32_t NewIndex) override {
    Calls.push_back(rtl::UTF8Encode(ColName) + " " + std::to_string(NewIndex));
    if (Action) Action();
  }
  static inline Log Calls;
  // Run inside each Ungroup, as a grouping that rebuilds its tags would.
  static inline std::function<void()> Action;
};

VEXO_IMPLEMENT_CLASS_OF(TUngroupProbe, TTableElement, TElementClass)

class TUngroupProbeRegistration {
 public:
  TUngroupProbeRegistration() {
    TUngroupProbe::Calls.clear();
    TUngroupProbe::Action = nullptr;
    HtRegisterElementClass(u"table", &TUngroupProbe::StaticClass());
  }
  ~TUngroupProbeRegistration() { HtRegisterElementClass(u"table", &TTableElement::StaticClass()); }
  TUngroupProbeRegistration(const TUngroupProbeRegistration&) = delete;
  TUngroupProbeRegistration& operator=(const TUngroupProbeRegistration&) = delete;
};

// A group tag just above a header row whose second cell starts at 30.
const char16_t* const kGroupPage =
    u"<style>body { margin: 0 } th { padding: 0; height: 20px }</style>"
    u"<span id=tag class=group-tag field=region draggable=true onmouseup=h"
    u" style='position: absolute; left: 0; top: 80px; width: 200px; height: 20px'></span>"
    u"<table cellspacing=0 style='position: absolute; left: 0; top: 100px'>"
    u"<tr><th id=h0 style='width: 30px'></th><th id=h1 style='width: 100px'></th></tr></table>";

// Dropped on a header cell, moved or not, the tag ungroups its column there and goes once the
// release's handlers have run; elsewhere it stays.
TEST_F(Dragging, AGroupTagDroppedOnAHeaderCellUngroupsItsColumnAndGoes) {
  struct TCase {
    rtl::TPoint Release;
    Log Ungrouped;
  };
  const TCase cases[] = {{{50, 103}, {"region 1"}},  // 5 pixels down: no drag
                         {{10, 110}, {"region 0"}},  // a drag
                         {{50, 300}, {}}};           // off the table
  for (const TCase& c : cases) {
    const TUngroupProbeRegistration probe;
    Load(kGroupPage);
    ASSERT_NE(dynamic_cast<TUngroupProbe*>(Doc->GetElementbyId(u"h1")->Parent()->Parent()->Parent()),
              nullptr);
    bool recalcAtDeletion = false;
    Doc->OnElementDeleted = [&](TElement* E) {
      if (ElementName(E) == "tag") recalcAtDeletion = Doc->NeedRecalc();
    };
    bool tagDuringHandlers = false;
    Adapter.Action = [&](const TRecordingAdapter::TCall&) {
      tagDuringHandlers = Doc->GetElementbyId(u"tag");
    };
    Drag({50, 98}, {c.Release});
    EXPECT_EQ(TUngroupProbe::Calls, c.Ungrouped) << c.Release.X << "," << c.Release.Y;
    const bool ungrouped = !c.Ungrouped.empty();
    EXPECT_EQ(Doc->GetElementbyId(u"tag") == nullptr, ungrouped);
    EXPECT_EQ(recalcAtDeletion, ungrouped);
    if (c.Release.Y == 103) EXPECT_TRUE(tagDuringHandlers);
  }
}

// Ungrouping that removes the tag itself leaves nothing for the drop to free again.
TEST_F(Dragging, AGroupTagRemovedByItsUngroupingIsNotFreedTwice) {
  const TUngroupProbeRegistration probe;
  Load(kGroupPage);
  TUngroupProbe::Action = [this] {
    TElement& tag = ById(u"tag");
    tag.Parent()->DeleteChild(&tag);
  };
  Drag({50, 98}, {{50, 103}});
  EXPECT_EQ(TUngroupProbe::Calls, Log{"region 1"});
  EXPECT_EQ(Doc->GetElementbyId(u"tag"), nullptr);
}

}  // namespace
}  // namespace vexo::tests
