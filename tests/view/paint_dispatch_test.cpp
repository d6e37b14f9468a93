// Paint dispatch through the call-logging canvas: the order of a box's decorations around its
// clipped content, what hidden, collapsed and culled elements leave out, the paged progress marks,
// link and anchor records, and the depth limit.
#include <gtest/gtest.h>

#include <vector>

#include "decoration_fixture.h"
#include "logging_canvas.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

// The log's lines up to their path text: the calls, colours and rectangles.
std::string Calls(const std::string& Log) {
  std::string out;
  size_t start = 0;
  while (start < Log.size()) {
    size_t end = Log.find('\n', start);
    if (end == std::string::npos) end = Log.size();
    std::string line = Log.substr(start, end - start);
    line = line.substr(0, line.find(" |"));
    if (line != "Smoothing off" && line != "Smoothing on") out += (out.empty() ? "" : "\n") + line;
    start = end + 1;
  }
  return out;
}

// A 100 x 50 box "a" at (10, 20) with a 1 px border holding a box "b" of 98 x 20 on its first line.
class TPaintedBox {
 public:
  explicit TPaintedBox(const String& OuterStyle, const String& InnerStyle = u"background:#405060")
      : doc(u"<div id=a style=\"background:#102030;border:1px solid red;" + OuterStyle +
            u"\"><div id=b style=\"" + InnerStyle + u"\"></div></div>") {
    doc.Doc->Surface->SetClipRect(0, 0, 400, 300);
    TBoxProbe& a = doc.Place(u"a", {10, 20, 110, 70});
    TBoxProbe& b = doc.Place(u"b", {11, 21, 109, 41});
    AddToFlow(a, b, {0, 0, 98, 20});
  }
  TBoxProbe& A() const { return doc.Box(u"a"); }
  std::string Paint() const {
    A().Draw(nullptr, A().Style()->ZIndex);
    return Calls(doc.Log());
  }

  TLoggedDecorations doc;
};

TEST(PaintDispatch, BlockOrderAndOverflowClip) {
  const struct {
    const char* Name;
    const char16_t* Style;
    const char* Calls;
  } cases[] = {
      {"visible overflow: no clip; shadow, background, border, content", u"box-shadow:2px 2px 0 black",
       "DrawShadow 10.0000 20.0000 110.0000 70.0000 0.0000 2.0000 2.0000 0.0000 FF000000 255 one\n"
       "FillPath FF102030\n"
       "DrawPath FFFF0000 1.0000 inset\n"
       "FillPath FF405060"},
      {"hidden: the inner rectangle clips the content", u"overflow:hidden",
       "FillPath FF102030\n"
       "DrawPath FFFF0000 1.0000 inset\n"
       "SaveState\n"
       "IntersectClip 11.0000 21.0000 109.0000 69.0000\n"
       "FillPath FF405060\n"
       "RestoreState"},
      {"hidden across, visible down: clipped horizontally only", u"overflow-x:hidden",
       "FillPath FF102030\n"
       "DrawPath FFFF0000 1.0000 inset\n"
       "SaveState\n"
       "IntersectClip 11.0000 -1000000.0000 109.0000 1000000.0000\n"
       "FillPath FF405060\n"
       "RestoreState"},
      {"auto down, visible across: clipped vertically only", u"overflow-y:auto",
       "FillPath FF102030\n"
       "DrawPath FFFF0000 1.0000 inset\n"
       "SaveState\n"
       "IntersectClip -1000000.0000 21.0000 1000000.0000 69.0000\n"
       "FillPath FF405060\n"
       "RestoreState"},
      {"hidden visibility: nothing at all", u"visibility:hidden", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPaintedBox box(c.Style);
    EXPECT_EQ(box.Paint(), c.Calls);
  }
}

TEST(PaintDispatch, CollapsedClippingBoxPaintsNeitherBackgroundNorContent) {
  const TPaintedBox box(u"overflow:hidden");
  TDecorationDocument::Place(box.A(), {10, 20, 110, 20});
  EXPECT_EQ(box.Paint(),
            "DrawPath FFFF0000 1.0000 inset\n"
            "SaveState\n"
            "IntersectClip 11.0000 21.0000 109.0000 19.0000\n"
            "RestoreState");
}

TEST(PaintDispatch, ContentOutOfViewIsCulled) {
  const TPaintedBox box(u"");
  box.doc.Doc->Surface->SetClipRect(0, 200, 400, 300);
  // The box itself is out of view too: none of its decorations are drawn.
  EXPECT_EQ(box.Paint(), "");
}

TEST(PaintDispatch, LayersPaintOnlyTheirOwnDecorations) {
  const TPaintedBox box(u"", u"background:#405060;z-index:2");
  const int32_t innerLayer = box.doc.Box(u"b").Style()->ZIndex;
  ASSERT_NE(innerLayer, box.A().Style()->ZIndex);
  box.A().Draw(nullptr, innerLayer);
  EXPECT_EQ(Calls(box.doc.Log()), "FillPath FF405060");
}

TEST(PaintDispatch, TableCellLeavesItsBackgroundToTheTable) {
  const TPaintedBox box(u"");
  // As the style pass leaves a table's cell: only a table's own cells display as cells.
  box.A().Style()->fDisplay = dsTableCell;
  EXPECT_EQ(box.Paint(),
            "DrawPath FFFF0000 1.0000 inset\n"
            "FillPath FF405060");
}

// Paged: the blocks FirstBlocktoPrint up to LastBlocktoPrint of a flow of four boxes.
class TPagedFlow {
 public:
  TPagedFlow()
      : doc(u"<div id=p><div id=c0></div><div id=c1></div><div id=c2></div><div id=c3></div></div>") {
    doc.Doc->Paged = true;
    TBoxProbe& p = doc.Place(u"p", {0, 0, 100, 100});
    for (int i = 0; i < 4; ++i) {
      TBoxProbe& c = doc.Place(u"c" + rtl::IntToStr(i), {0, 20.0f * i, 100, 20.0f * i + 20});
      c.Flags.Include(efCompletelyDrawn);
      blocks[i] = &AddToFlow(p, c, {0, 20.0f * i, 100, 20.0f * i + 20});
    }
    Flow().FirstBlocktoPrint = blocks[0];
    Flow().LastBlocktoPrint = blocks[3];
  }
  TFlow& Flow() const { return *doc.Box(u"p").SelfFlow; }
  TBoxProbe& Child(int i) const { return doc.Box(u"c" + rtl::IntToStr(i)); }

  TLoggedDecorations doc;
  THtLineBlock* blocks[4] = {};
};

TEST(PaintDispatch, PagedProgressMarksTheFirstBlockNotPrinted) {
  const struct {
    const char* Name;
    // Child 1 is not completely drawn: with its own flow, and positioned so.
    bool Incomplete;
    bool OwnFlow;
    TElementPosition Position;
    int Expected;  // index of FirstNonPrintedBlock
  } cases[] = {
      {"every block done: the page's end", false, false, epStatic, 3},
      {"an unfinished box with content stops progress after it", true, true, epStatic, 1},
      {"an unfinished box without content does not stop it", true, false, epStatic, 3},
      {"an unfinished absolute box does not stop it", true, true, epAbsolute, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPagedFlow paged;
    TBoxProbe& child = paged.Child(1);
    if (c.Incomplete) child.Flags.Exclude(efCompletelyDrawn);
    if (c.OwnFlow) child.CheckSelfFlow();
    child.Style()->fPosition = c.Position;
    paged.doc.Box(u"p").Draw(nullptr, 0);
    EXPECT_EQ(paged.Flow().FirstNonPrintedBlock, paged.blocks[c.Expected]);
  }
}

TEST(PaintDispatch, HiddenContentCountsAsPrinted) {
  TPagedFlow paged;
  TBoxProbe& p = paged.doc.Box(u"p");
  p.Style()->Visibility = cvHidden;
  paged.Flow().FirstNonPrintedBlock = paged.blocks[0];
  p.Draw(nullptr, 0);
  EXPECT_EQ(paged.Flow().FirstNonPrintedBlock, paged.blocks[3]);
  // The anchor goes first, hidden or not.
  EXPECT_EQ(paged.doc.Log(), "DrawLink 0.0000 0.0000 100.0000 100.0000 p anchor");
  // Without a flow of its own a hidden element has nothing to count.
  paged.Child(0).Style()->Visibility = cvHidden;
  paged.Child(0).Draw(nullptr, 0);
}

TEST(PaintDispatch, RunningElementsPaintOnlyPaged) {
  TPagedFlow paged;
  TBoxProbe& c = paged.Child(0);
  c.Style()->fPosition = epRunning;
  c.Style()->SetBackgroundColor(0xFF102030);
  c.Flags.Include(efHasBackground);
  paged.doc.Doc->Paged = false;
  c.Draw(nullptr, 0);
  EXPECT_EQ(paged.doc.Log(), "");
  paged.doc.Doc->Paged = true;
  c.Draw(nullptr, 0);
  EXPECT_NE(paged.doc.Log(), "");
}

TEST(PaintDispatch, LinksAndAnchorsArePagedRecords) {
  TLoggedDecorations doc(u"<span id=x href=\"https://example.org/a\">link</span>");
  TBoxProbe& span = doc.PlaceLines(u"x", {{10, 20, 90, 40}, {0, 40, 30, 60}});
  span.SetPseudoClass(pcLink, true, false);
  doc.Doc->Paged = true;
  span.Draw(nullptr, 0);
  span.Draw(nullptr, 0);
  // The anchor once per paging, the link areas with each paint.
  EXPECT_EQ(Calls(doc.Log()),
            "DrawLink 10.0000 20.0000 90.0000 40.0000 x anchor\n"
            "DrawLink 0.0000 40.0000 30.0000 60.0000 x anchor\n"
            "DrawLink 10.0000 20.0000 90.0000 40.0000 https://example.org/a\n"
            "DrawLink 0.0000 40.0000 30.0000 60.0000 https://example.org/a\n"
            "DrawLink 10.0000 20.0000 90.0000 40.0000 https://example.org/a\n"
            "DrawLink 0.0000 40.0000 30.0000 60.0000 https://example.org/a");
  doc.Doc->Paged = false;
  span.Flags.Exclude(efDrawn);
  span.Draw(nullptr, 0);
  EXPECT_EQ(Calls(doc.Log()), "");
}

TEST(PaintDispatch, InlineElementPaintsAtItsFirstRunOnly) {
  TLoggedDecorations doc(u"<div id=p><span id=s style=\"background:#102030\">x</span></div>");
  TBoxProbe& p = doc.Place(u"p", {0, 0, 100, 100});
  TBoxProbe& s = doc.PlaceLines(u"s", {{0, 0, 50, 20}});
  THtLineBlock* first = s.FirstRun();
  THtLineBlock* second = s.LineBlocks.CreateBlock(&s);
  ASSERT_EQ(first, s.LineBlocks.GetBlock(0));
  s.DrawLineBlock(p.SelfFlow.get(), second, 0);
  EXPECT_EQ(doc.Log(), "");
  s.DrawLineBlock(p.SelfFlow.get(), first, 0);
  EXPECT_NE(doc.Log(), "");
}

TEST(PaintDispatch, AChainDeeperThanTheLayoutLimitStopsAtTheLimit) {
  TLoggedDecorations doc(u"<div id=a></div>");
  std::vector<TElement*> chain{&doc.Box(u"a")};
  for (int32_t i = 0; i < HtMaxLayoutDepth + 100; ++i)
    chain.push_back(chain.back()->AddChild(&TElement::StaticClass()));
  doc.Doc->CalcStyle(doc.Doc->Styles.get());
  // Every level stands in its parent's flow, so a walk without the limit would go all the way down.
  for (size_t i = 1; i < chain.size(); ++i) {
    chain[i]->Style()->fDisplay = dsBlock;
    AddToFlow(*chain[i - 1], *chain[i], {0, 0, 10, 10});
  }
  chain.front()->Draw(nullptr, 0);
  EXPECT_TRUE(chain[HtMaxLayoutDepth - 1]->Flags.Contains(efDrawn));
  EXPECT_FALSE(chain[HtMaxLayoutDepth + 1]->Flags.Contains(efDrawn));
  EXPECT_FALSE(chain.back()->Flags.Contains(efDrawn));
}

// The log of a page laid out 200 px wide and painted by the document's drivers.
std::string PaintedPage(const String& Html) {
  THtDocument doc(&drawtest::TLogCanvas::StaticClass());
  doc.SetInnerHTML(Html);
  doc.DoubleBuffered = false;
  doc.SetTransparent(true);
  doc.CalcSize(200, 0);
  rtl::TObject target;
  doc.Draw(&target, {0, 0, 200, 150}, {0, 0, 200, 150}, 0, 0);
  std::string log;
  for (const std::string& line : static_cast<drawtest::TLogCanvas&>(*doc.Surface->G).Log)
    log += (log.empty() ? "" : "\n") + line;
  return Calls(log);
}

// A page laid out and painted by the document's drivers: the decorations of every block first,
// each under the clips of the boxes that hide their overflow, then the content under those clips
// again, nothing for a hidden box, and a list item's marker before its text.
TEST(PaintDispatch, ALaidOutPageThroughTheDocumentsDraw) {
  EXPECT_EQ(
      PaintedPage(u"<body style=\"margin:0\"><div style=\"height:20px;background:#ff0000\"></div>"
                  u"<div style=\"visibility:hidden;height:20px;background:#00ff00\"></div>"
                  u"<div style=\"overflow:hidden;height:20px;border:1px solid #0000ff;background:#ffff00\">"
                  u"<div style=\"height:40px;background:#00ffff\"></div></div>"
                  u"<ul style=\"margin:0\"><li>x</li></ul></body>"),
      "FillPath FFFF0000\n"
      "FillPath FFFFFF00\n"
      "DrawPath FF0000FF 1.0000 inset\n"
      "SaveState\n"
      "IntersectClip 1.0000 41.0000 199.0000 61.0000\n"
      "FillPath FF00FFFF\n"
      "RestoreState\n"
      "SaveState\n"
      "IntersectClip 1.0000 41.0000 199.0000 61.0000\n"
      "RestoreState\n"
      "FillPath FF000000\n"
      "DrawString x 40.0000 71.0000 48.0000 71.0000 FF000000 FF000000 1.0000 1 1");
}

// A box that hides its overflow clips an absolutely positioned descendant only when it is, or lies
// inside, that descendant's containing block; placed against a box further out, the descendant
// paints outside the clip. Each layer's pass clips again; the box paints in the last one.
TEST(PaintDispatch, AbsoluteBoxesEscapeClipsOutsideTheirContainingBlock) {
  const String absolute =
      u"<div style=\"position:absolute;top:50px;width:10px;height:10px;background:#00ff00\">";
  const struct {
    const char* Name;
    String Html;
    const char* Calls;
  } cases[] = {
      {"containing block outside the clipping box: painted after the clip is lifted",
       u"<div style=\"overflow:hidden;height:20px\"><div>" + absolute + u"</div></div></div>",
       "IntersectClip 0.0000 0.0000 200.0000 20.0000\n"
       "RestoreState\n"
       "FillPath FF00FF00"},
      {"the clipping box is the containing block: clipped",
       u"<div style=\"overflow:hidden;height:20px;position:relative\">" + absolute + u"</div></div>",
       "IntersectClip 0.0000 0.0000 200.0000 20.0000\n"
       "FillPath FF00FF00\n"
       "RestoreState"},
      {"containing block inside the clipping box: clipped",
       u"<div style=\"overflow:hidden;height:20px\"><div style=\"position:relative\">" + absolute +
           u"</div></div></div>",
       "IntersectClip 0.0000 0.0000 200.0000 20.0000\n"
       "FillPath FF00FF00\n"
       "RestoreState"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string log = PaintedPage(u"<body style=\"margin:0\">" + c.Html + u"</body>");
    EXPECT_TRUE(log.ends_with(c.Calls)) << log;
  }
}

}  // namespace
}  // namespace vexo::tests
