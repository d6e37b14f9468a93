// Element scroll bars: the bars' ranges that layout decides, scrolling by script, by the bar and
// into view, the content moved in layout and paint, the bars' placement before each paint, and
// their lifetime against the host control.
// Geometry is set by hand as layout would leave it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "chromium_reference.h"
#include "decoration_fixture.h"
#include "fixtures_dir.h"
#include "layout_document.h"
#include "recording_adapter.h"
#include "vexo/core/base/text_files.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/scroll_bar.h"
#include "vexo/vcl/win_control.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/overflow_data.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

// A page whose element s has the style Style and holds c, shown by a headless host control.
struct TScrollPage {
  // Style goes into a single-quoted attribute, so it must not contain a single quote. Without a
  // control the document is off-screen and gets no scroll bars.
  explicit TScrollPage(const std::string& Style, bool WithControl = true) {
    Doc = ParseAndStyle(rtl::UTF8Decode("<body style='margin:0'><div id=s style='" + Style +
                                        "'><p id=c style='margin:0'></p></div>"),
                        800);
    // The control has to be there before Lay, because CalcOverflow creates overflow data only for
    // a document that has one.
    if (WithControl) Doc->SetControl(Host.get());
    S = Doc->GetElementbyId(u"s");
    C = Doc->GetElementbyId(u"c");
  }
  // The document goes before the control that its bars live in. Resetting an empty pointer does
  // nothing, so a test may already have freed either one.
  ~TScrollPage() {
    Doc.reset();
    Host.reset();
  }

  // s's margin box, its content size, then its overflow.
  void Lay(const rtl::TRectF& Outer, float ContentWidth, float ContentHeight) {
    // The order matters: CalcRects works from OuterRect, and CalcOverflow comes last because it
    // decides the bars from the boxes and content sizes set before it.
    S->OuterRect = Outer;
    S->CalcRects();
    S->LeftDelta = S->GetLeftDelta();
    S->TopDelta = S->GetTopDelta();
    S->ContentWidth = ContentWidth;
    S->ContentHeight = ContentHeight;
    S->CalcOverflow();
  }
  // Valid only once s has overflow data, so tests check HasOverflowData first where that is in
  // doubt.
  TOverflowData& Data() const { return *S->OverflowData(); }
  // The bar pointers become null when the host control is destroyed, so neither accessor may be
  // used after that.
  vcl::TScrollBar& HBar() const { return *Data().HBar(); }
  vcl::TScrollBar& VBar() const { return *Data().VBar(); }

  // Declared before Doc, so it exists when the constructor hands it over and would outlive the
  // document by member order too.
  std::unique_ptr<vcl::TWinControl> Host = std::make_unique<vcl::TWinControl>(nullptr);
  std::unique_ptr<THtDocument> Doc;
  // Both elements belong to Doc, and these pointers dangle once it is reset.
  TElement* S = nullptr;
  TElement* C = nullptr;
};

TEST(CalcOverflow, RangesAndVisibility) {
  // A bar is 17 wide, so with both bars the vertical page is 100 - 17 = 83. The vertical maximum
  // does not fall below the element's height: content of 50 in a box of 100 still gives 100. The
  // horizontal page is capped by the content, as in the row with margins and borders, where it is
  // 202. The huge height must be limited before it becomes an integer, since converting a float
  // out of range is undefined.
  const struct {
    const char* Name;
    const char* Style;
    rtl::TRectF Outer;
    float ContentWidth, ContentHeight;
    bool VVisible;
    int32_t VMax, VPage, VLarge;
    bool HVisible;
    int32_t HMax, HPage;
  } cases[] = {
      // A short element: scroll shows a bar with nothing to scroll, auto shows none.
      {"scroll, short", "overflow-y:scroll", {0, 0, 200, 100}, 200, 50, true, 100, 100, 100, false, 0, 0},
      {"auto, short", "overflow-y:auto", {0, 0, 200, 100}, 200, 50, false, 100, 100, 100, false, 0, 0},
      {"auto, tall", "overflow-y:auto", {0, 0, 200, 100}, 200, 300, true, 300, 100, 100, false, 0, 0},
      // One pixel of slack before a horizontal bar shows.
      {"x auto, 1 px wider", "overflow-x:auto", {0, 0, 200, 100}, 201, 50, false, 100, 0, 1, false, 0, 0},
      {"x auto, 2 px wider", "overflow-x:auto", {0, 0, 200, 100}, 202, 50, false, 100, 0, 1, true, 202, 200},
      // Margins and borders narrow the room: 230 - 2 x 10 - 2 x 5.
      {"x auto, margins and borders, 1 px",
       "overflow-x:auto;margin:0 10px;border:5px solid",
       {0, 0, 230, 100},
       201,
       50,
       false,
       100,
       0,
       1,
       false,
       0,
       0},
      {"x auto, margins and borders, 2 px",
       "overflow-x:auto;margin:0 10px;border:5px solid",
       {0, 0, 230, 100},
       202,
       50,
       false,
       100,
       0,
       1,
       true,
       202,
       202},
      // Both bars: the vertical page loses the horizontal bar's height.
      {"both", "overflow:auto", {0, 0, 200, 100}, 300, 400, true, 400, 83, 83, true, 300, 200},
      // The vertical bar narrows the room for the content: 190 fits 200 but not 200 - 17.
      {"vertical bar narrows",
       "overflow:auto",
       {0, 0, 200, 100},
       190,
       300,
       true,
       300,
       83,
       83,
       true,
       190,
       190},
      {"no vertical bar, no narrowing",
       "overflow:auto",
       {0, 0, 200, 100},
       190,
       50,
       false,
       100,
       100,
       100,
       false,
       0,
       0},
      {"huge content saturates",
       "overflow-y:auto",
       {0, 0, 200, 100},
       200,
       1e30f,
       true,
       INT32_MAX,
       100,
       100,
       false,
       0,
       0},
      // An empty element with a horizontal bar anyway: a page no larger than the content.
      {"x scroll, no content", "overflow-x:scroll", {0, 0, 200, 100}, 0, 0, false, 100, 0, 1, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new page for each row, because overflow data stays with an element once it has been made.
    TScrollPage page(c.Style);
    page.Lay(c.Outer, c.ContentWidth, c.ContentHeight);
    ASSERT_TRUE(page.S->HasOverflowData());
    EXPECT_EQ(page.Data().VVisible, c.VVisible);
    EXPECT_EQ(page.Data().HVisible, c.HVisible);
    // The vertical numbers are compared only if the computed overflow-y is something other than
    // visible.
    if (page.S->Style()->OverflowY != eoVisible) {
      EXPECT_EQ(page.VBar().Max(), c.VMax);
      EXPECT_EQ(page.VBar().PageSize(), c.VPage);
      EXPECT_EQ(page.VBar().LargeChange(), c.VLarge);
    }
    // The range of a hidden horizontal bar is left unchecked, so the zeros in those rows are not
    // compared.
    if (c.HVisible) {
      EXPECT_EQ(page.HBar().Max(), c.HMax);
      EXPECT_EQ(page.HBar().PageSize(), c.HPage);
    }
    // This is the width that layout takes from the content, and it must be 0 while the bar is
    // hidden.
    EXPECT_FLOAT_EQ(page.S->VScrollBarWidth(), c.VVisible ? 17 : 0);
  }
}

TEST(CalcOverflow, DataComesOnlyForScrollingOverflowWithAControlAndStays) {
  // An empty style leaves the overflow visible, so content of 300 in a box of 100 makes no data
  // even with a control.
  TScrollPage visible("");
  visible.Lay({0, 0, 200, 100}, 200, 300);
  EXPECT_FALSE(visible.S->HasOverflowData());

  // An off-screen document makes no bars: nothing to read or scroll.
  TScrollPage offScreen("overflow:scroll", false);
  offScreen.Lay({0, 0, 200, 100}, 200, 300);
  EXPECT_FALSE(offScreen.S->HasOverflowData());
  // Without overflow data the call has to be harmless and leave the offset at 0.
  offScreen.S->SetScrollTop(50);
  EXPECT_EQ(offScreen.S->GetScrollTop(), 0);
  EXPECT_EQ(offScreen.Host->ComponentCount(), 0);

  TScrollPage page("overflow-y:auto");
  page.Lay({0, 0, 200, 100}, 200, 300);
  // Both bars are created together and owned by the host, although only the vertical one is wanted
  // here.
  EXPECT_EQ(page.Host->ComponentCount(), 2);
  // VVisible is what layout decided, while Visible() is the state of the control itself, which
  // changes only when the bars are placed before a paint.
  EXPECT_FALSE(page.HBar().Visible()) << "the bars start hidden";
  // The computed style is changed directly, without a style pass, so the next Lay is the only
  // thing that reacts to it.
  page.S->Style()->OverflowY = eoVisible;
  page.Lay({0, 0, 200, 100}, 200, 300);
  EXPECT_TRUE(page.S->HasOverflowData()) << "kept when the overflow becomes visible";
  EXPECT_FALSE(page.Data().VVisible);
}

TEST(Scrolling, ScrollTopClampsAndRepaintsOnlyOnChange) {
  TScrollPage page("overflow-y:auto");
  int repaints = 0;
  page.Doc->OnRepaint = [&](rtl::TObject*) { ++repaints; };
  page.Lay({0, 0, 200, 100}, 200, 300);

  page.S->SetScrollTop(1000);
  // The largest offset is the content less the page: 300 - 100 = 200.
  EXPECT_EQ(page.S->GetScrollTop(), 200);
  EXPECT_EQ(page.VBar().Position(), 200);
  EXPECT_EQ(repaints, 1);
  page.S->SetScrollTop(200);
  EXPECT_EQ(repaints, 1) << "the same offset does not repaint";
  // Negative offsets clamp to 0. That is a change from 200, so it counts as the second repaint.
  page.S->SetScrollTop(-5);
  EXPECT_EQ(page.S->GetScrollTop(), 0);
  EXPECT_EQ(page.S->GetScrollLeft(), 0);
  EXPECT_EQ(repaints, 2);
  // Setting the offset moves the bar with its change handler taken off. If the handler were not
  // put back, later drags of the bar would no longer reach the element.
  EXPECT_TRUE(static_cast<bool>(page.VBar().OnChange)) << "the handler is back after the assignment";
}

TEST(Scrolling, ChildrenMoveUpByTheOffset) {
  TScrollPage page("overflow-y:auto");
  page.Lay({0, 0, 200, 100}, 200, 300);
  // Positions are taken before scrolling, so the test compares differences and does not depend on
  // where layout put c.
  const float top = page.C->GetRealTop(), left = page.C->GetRealLeft();
  page.S->SetScrollTop(100);
  EXPECT_FLOAT_EQ(page.C->GetRealTop(), top - 100);
  EXPECT_FLOAT_EQ(page.C->GetRealLeft(), left);
  EXPECT_FLOAT_EQ(page.S->GetRealTop(), 0) << "the element itself stays";
}

TEST(Scrolling, DraggingTheBarRunsTheScrollHandlerOncePerChange) {
  TScrollPage page("overflow-y:auto");
  page.S->SetAttribute(u"onscroll", u"moved()");
  TRecordingAdapter adapter;
  page.Doc->SetScriptAdapter(&adapter);
  page.Lay({0, 0, 200, 100}, 200, 300);
  // Drops whatever the adapter recorded during setup, so that the count below is that of the drags
  // alone.
  adapter.Calls.clear();

  // Three assignments but two changes, 0 to 40 and 40 to 60. The repeated 40 must not run the
  // script again.
  page.VBar().SetPosition(40);
  page.VBar().SetPosition(40);
  page.VBar().SetPosition(60);
  EXPECT_EQ(page.S->GetScrollTop(), 60);
  EXPECT_TRUE(page.Doc->NeedRepaint);
  ASSERT_EQ(adapter.Calls.size(), 2u);
  for (const auto& call : adapter.Calls) {
    EXPECT_EQ(call.What, u"Run");
    EXPECT_EQ(call.Element, page.S);
    EXPECT_EQ(call.Text, u"scroll");
    EXPECT_EQ(call.Extra, u"moved()");
  }
  // The adapter is declared after the page and so is destroyed first; detaching it keeps the
  // document from holding a pointer to a dead object.
  page.Doc->SetScriptAdapter(nullptr);
}

TEST(Scrolling, ScrollIntoViewShowsTheBottomButNeverPassesTheTop) {
  // The view is 100 high. A bottom at 180 needs an offset of 180 - 100 = 80. For the tall child
  // the bottom alone would ask for 400 - 100 = 300, which would push its top at 150 out of view,
  // so the offset stops at 150. At offset 100 the view spans 100 to 200 and already holds 120 to
  // 180.
  const struct {
    const char* Name;
    float Top, Bottom;  // c's margin box in s's content
    int32_t From, To;
  } cases[] = {
      {"below: just enough for its bottom", 150, 180, 0, 80},
      {"taller than the view: its top", 150, 400, 0, 150},
      {"above: its top", 20, 50, 150, 20},
      {"in view: unchanged", 120, 180, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScrollPage page("overflow-y:auto");
    page.Lay({0, 0, 200, 100}, 200, 500);
    // Set after Lay and before the scroll, in the coordinates of s's content, so the offset is not
    // part of it.
    page.C->OuterRect = {0, c.Top, 200, c.Bottom};
    page.S->SetScrollTop(c.From);
    page.S->ScrollIntoView(page.C);
    EXPECT_EQ(page.S->GetScrollTop(), c.To);
  }

  TScrollPage page("overflow-y:auto");
  page.Lay({0, 0, 200, 100}, 200, 500);
  page.C->OuterRect = {0, 150, 200, 180};
  // Neither call is given a descendant of the element it is made on: s contains c, and the body
  // contains s. The offset has to stay at 0.
  page.C->ScrollIntoView(page.S);  // not a descendant
  page.S->ScrollIntoView(page.Doc->Body());
  EXPECT_EQ(page.S->GetScrollTop(), 0);
}

TEST(Updatepos, PlacesTheBarsOverTheBorderBox) {
  // At zoom 1 the vertical bar starts at 210 - 17 = 193 and the horizontal one at 120 - 17 = 103,
  // ending at 193 to leave the corner free. At zoom 2 the box doubles to 20, 40, 420, 240 but the
  // bars stay 17 thick, giving 403 and 223. The document offset is added to the result: 10 - 5 = 5
  // and 120 - 30 = 90.
  const struct {
    const char* Name;
    float Scale, OffsetX, OffsetY;
    rtl::TRect H, V;
  } cases[] = {
      {"zoom 1", 1, 0, 0, {10, 103, 193, 120}, {193, 20, 210, 120}},
      {"zoom 2", 2, 0, 0, {20, 223, 403, 240}, {403, 40, 420, 240}},
      {"document scrolled", 1, -5, -30, {5, 73, 188, 90}, {188, -10, 205, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScrollPage page("overflow:auto");
    page.Doc->Surface->SetScale(c.Scale);
    page.Doc->FDocOffsetX = c.OffsetX;
    page.Doc->FDocOffsetY = c.OffsetY;
    page.Lay({10, 20, 210, 120}, 300, 400);
    // Layout only decides that the bars are wanted; this step places them and makes them visible.
    page.Doc->BeforeDocumentPaint();
    EXPECT_TRUE(page.HBar().Visible());
    EXPECT_TRUE(page.VBar().Visible());
    EXPECT_EQ(page.HBar().BoundsRect(), c.H);
    EXPECT_EQ(page.VBar().BoundsRect(), c.V);
  }
}

TEST(Updatepos, MovesOnlyWhatMovedAndRepaintsForTheVerticalBar) {
  TScrollPage page("overflow-y:auto");
  page.Lay({10, 20, 210, 120}, 200, 300);
  // Cleared after Lay, so that a repaint request seen below comes from placing the bars.
  page.Doc->NeedRepaint = false;
  page.Doc->BeforeDocumentPaint();
  EXPECT_EQ(page.VBar().MoveLog().size(), 1u);
  EXPECT_TRUE(page.Doc->NeedRepaint);
  EXPECT_FALSE(page.HBar().Visible());

  page.Doc->NeedRepaint = false;
  // The second pass finds the bar where it belongs. Moving it or asking for a repaint again would
  // make every paint cause another.
  page.Doc->BeforeDocumentPaint();
  EXPECT_EQ(page.VBar().MoveLog().size(), 1u) << "nothing moved";
  EXPECT_TRUE(page.HBar().MoveLog().empty());
  EXPECT_FALSE(page.Doc->NeedRepaint);
}

TEST(Updatepos, PagedAndInvisibleElementsHideBothBars) {
  for (const bool paged : {true, false}) {
    SCOPED_TRACE(paged ? "paged" : "invisible");
    TScrollPage page("overflow:scroll");
    page.Lay({10, 20, 210, 120}, 300, 400);
    // Shows both bars first, so that the checks at the end prove they were hidden and not merely
    // never shown.
    page.Doc->BeforeDocumentPaint();
    ASSERT_TRUE(page.VBar().Visible());
    if (paged) {
      page.Doc->Paged = true;
      // Paged mode takes effect on the bars at the next pass before painting, not when the flag is
      // set.
      page.Doc->BeforeDocumentPaint();
    } else {
      page.S->SetSelfStyle(u"overflow:scroll;visibility:hidden");
      page.S->StyleChanged();
      page.Doc->CalcStyle(page.Doc->Styles.get());  // the style pass hides them
      ASSERT_FALSE(page.S->Visible());
      // The overflow is still scroll, so it is the visibility alone that hides the bars.
      ASSERT_EQ(page.S->Style()->OverflowY, eoScroll);
    }
    EXPECT_FALSE(page.HBar().Visible());
    EXPECT_FALSE(page.VBar().Visible());
  }
}

// Through a whole layout pass: the bar appears, the content box narrows by it, and scrolling
// moves the content. Without a horizontal bar the vertical bar's range is Chromium's scrollHeight
// and its page clientHeight (tools/chromium_rects.sh wrote them into the reference).
TEST(OverflowLayout, ATallAutoElementScrollsItsContent) {
  // Declared before the document, so it is destroyed after it.
  vcl::TWinControl host(nullptr);
  const String path = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/layout/overflow.html");
  auto doc = ParseAndStyle(FileToStr(path), 800);
  // Must come before the layout pass, or the element would get no bars and the content box would
  // not narrow.
  doc->SetControl(&host);
  LayOut(*doc, 800);
  TElement* s = doc->GetElementbyId(u"s");
  TElement* c = doc->GetElementbyId(u"c");
  ASSERT_TRUE(s->HasOverflowData());
  const TOverflowData& data = *s->OverflowData();
  EXPECT_TRUE(data.VVisible);
  EXPECT_FALSE(data.HVisible);
  const TChromiumRow chromium = ReadChromiumRows("layout/overflow.json").at(0);
  // The numbers below are read from this row, so it has to be the one for s.
  ASSERT_EQ(chromium.Id, "s");
  EXPECT_EQ(data.VBar()->Max(), std::stoi(chromium.DataValue("data-scroll-height")));
  EXPECT_EQ(data.VBar()->PageSize(), std::stoi(chromium.DataValue("data-client-height")));
  EXPECT_FLOAT_EQ(s->InnerWidth, 183) << "the bar's width comes off the content box";
  // Narrowing the box is not enough: its child must be laid out again at the new width, or its
  // lines would run under the bar.
  EXPECT_FLOAT_EQ(c->CalcWidth(), 183) << "the lines were laid out again";

  const float top = c->GetRealTop();
  s->SetScrollTop(100);
  EXPECT_FLOAT_EQ(c->GetRealTop(), top - 100);
  // The second pass computes the ranges again, and doing so must not send the bar back to the
  // start.
  LayOut(*doc, 800);
  EXPECT_EQ(s->GetScrollTop(), 100) << "a new layout keeps the offset";
}

// The line of Log that fills with Colour, from the colour on; empty when none does.
std::string FillLine(const std::string& Log, const std::string& Colour) {
  const size_t start = Log.find("FillPath " + Colour);
  if (start == std::string::npos) return {};
  // If no line end follows, find gives npos and the length is far too large; substr then stops at
  // the end of the log.
  return Log.substr(start, Log.find('\n', start) - start);
}

// Paint draws a scrolled element's content moved up by its offset, clipped to the room beside the
// bar.
TEST(OverflowPaint, ContentIsDrawnMovedByTheOffset) {
  vcl::TWinControl host(nullptr);
  TLoggedDecorations doc(
      u"<div id=a style=\"overflow:auto\"><p id=b style=\"margin:0;background:#405060\"></p></div>");
  doc.Doc->SetControl(&host);
  doc.Doc->Surface->SetClipRect(0, 0, 400, 300);
  TBoxProbe& a = doc.Place(u"a", {10, 20, 110, 70});
  TElement& b = *doc.Doc->GetElementbyId(u"b");
  // b's box is given relative to a's content, so it is painted at 10, 20 when nothing is scrolled.
  b.OuterRect = {0, 0, 100, 20};
  b.CalcRects();
  AddToFlow(a, b, {0, 0, 100, 20});
  a.ContentWidth = 100;
  a.ContentHeight = 200;
  // Content of 200 in a box 50 high brings up the vertical bar, which the clip checked below
  // depends on.
  a.CalcOverflow();
  // Takes away what the setup logged, so that the next reading holds the first drawing alone.
  doc.Log();

  a.Draw(nullptr, a.Style()->ZIndex);
  const std::string unscrolled = doc.Log();
  // The clip ends at 110 - 17 = 93, the left edge of the bar.
  EXPECT_NE(unscrolled.find("IntersectClip 10.0000 20.0000 93.0000 70.0000"), std::string::npos)
      << unscrolled;
  // The background keeps its full width up to 110, so it is the clip and not the shape that keeps
  // it off the bar.
  EXPECT_EQ(FillLine(unscrolled, "FF405060"),
            "FillPath FF405060 | shape; M 10.0000 20.0000; L 110.0000 20.0000; L 110.0000 40.0000; "
            "L 10.0000 40.0000; L 10.0000 20.0000");
  a.SetScrollTop(10);
  a.Draw(nullptr, a.Style()->ZIndex);
  // An offset of 10 moves the box from 20..40 to 10..30. The top now lies above the element's own
  // edge at 20.
  EXPECT_EQ(FillLine(doc.Log(), "FF405060"),
            "FillPath FF405060 | shape; M 10.0000 10.0000; L 110.0000 10.0000; L 110.0000 30.0000; "
            "L 10.0000 30.0000; L 10.0000 10.0000");
}

// The control owns the bars and the element's overflow data frees them: either may go first.
TEST(OverflowLifetime, PanelOrDocumentFirst) {
  for (const bool panelFirst : {true, false}) {
    SCOPED_TRACE(panelFirst ? "panel first" : "document first");
    TScrollPage page("overflow:auto");
    page.Lay({0, 0, 200, 100}, 300, 400);
    ASSERT_EQ(page.Host->ComponentCount(), 2);
    if (panelFirst) {
      // Destroying the control frees the bars it owns. The document still points to it until the
      // next call, so nothing else may use the document in between.
      page.Host.reset();
      page.Doc->SetControl(nullptr);
      // The overflow data itself survives, but its pointers must have been cleared, or the calls
      // below would reach freed bars.
      EXPECT_EQ(page.Data().HBar(), nullptr);
      EXPECT_EQ(page.Data().VBar(), nullptr);
      page.S->SetScrollTop(50);  // no bar: nothing to scroll
      page.S->BeforeDocumentPaint();
      // Laying out again finds existing data without bars and has to cope with that.
      page.Lay({0, 0, 200, 100}, 300, 400);
      EXPECT_EQ(page.S->GetScrollTop(), 0);
      EXPECT_FLOAT_EQ(page.S->VScrollBarWidth(), 0);
    } else {
      page.Doc.reset();
      // Bars freed from the document's side must also leave the control's lists, or the control
      // would later free them a second time.
      EXPECT_EQ(page.Host->ComponentCount(), 0);
      EXPECT_EQ(page.Host->ControlCount(), 0);
    }
  }
}

}  // namespace
}  // namespace vexo::tests
