// The document's layout and paint drivers on a canvas that logs its scenes: client sizes, the
// host events a layout raises, the order of a paint, the cache's replay and the viewport transform.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "logging_canvas.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/resources/script_adapter.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

using drawtest::Numbers;

// Writes the scene calls into the same log the parent keeps of its drawing, so a test can read
// from one list what was drawn inside a scene and what came after it.
class TSceneLogCanvas : public drawtest::TLogCanvas {
  VEXO_CLASS_META(TSceneLogCanvas, drawtest::TLogCanvasClass)

 public:
  explicit TSceneLogCanvas(const rtl::TObject* ACanvas) : TLogCanvas(ACanvas) {}

  // The base is called by name as THtCanvas, which passes over the direct parent. The line logged
  // after it holds viewport, clip, offsets and scale in that order, and one test compares it as
  // whole text, so a change of format breaks that test.
  void BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX, float OffsetY,
                  float AScale) override {
    THtCanvas::BeginScene(AViewPort, AClipRect, OffsetX, OffsetY, AScale);
    Log.push_back("BeginScene " + Rect(AViewPort) + " clip " + Rect(AClipRect) + " at " +
                  Numbers({OffsetX, OffsetY, AScale}));
  }
  // Logs only; the base is not called.
  void EndScene() override { Log.push_back("EndScene"); }
  // Nothing is replayed here: a cached draw leaves this one line and no FillPath, which is how a
  // test tells a replay from a new drawing.
  void CachedDraw(const rtl::TObject*, const rtl::TRectF&, float DocOffsetX, float DocOffsetY, uint32_t,
                  float ADocScale) override {
    Log.push_back("CachedDraw at " + Numbers({DocOffsetX, DocOffsetY, ADocScale}));
  }
  // Kept in a field and not logged; a later call overwrites it, so a test sees the last matrix
  // set.
  void SetImageColorMatrix(const THtColorMatrix& CM) override { Matrix = CM; }

  // Edges come as left, top, right, bottom: {0, 0, 200, 100} gives "0.0000 0.0000 200.0000
  // 100.0000".
  static std::string Rect(const rtl::TRect& R) {
    return Numbers({static_cast<double>(R.Left), static_cast<double>(R.Top), static_cast<double>(R.Right),
                    static_cast<double>(R.Bottom)});
  }

  THtColorMatrix Matrix{};
};

// The back-end keeps a drawing of the document it can replay.
class TCachedLogCanvas : public TSceneLogCanvas {
  VEXO_CLASS_META(TCachedLogCanvas, drawtest::TLogCanvasClass)

 public:
  // The flag is the only difference from the parent and is set on construction, so it already
  // holds when the first paint looks at it.
  explicit TCachedLogCanvas(const rtl::TObject* ACanvas) : TSceneLogCanvas(ACanvas) { fCached = true; }
};

// Counts the preparations a paint asks of it.
class TPreparedProbe : public TElement {
  VEXO_CLASS_META(TPreparedProbe, TElementClass)

 public:
  using TElement::TElement;
  // Counts the call and then lets the base do its work, so the probe behaves as a plain element in
  // the paint.
  void BeforeDocumentPaint() override {
    ++Prepared;
    TElement::BeforeDocumentPaint();
  }
  int32_t Prepared = 0;
};

// Counts the times its own style is computed again from its reset.
class TStyledProbe : public TElement {
  VEXO_CLASS_META(TStyledProbe, TElementClass)

 public:
  using TElement::TElement;
  // Counts resets, not changes: a restyle that ends with the same values still counts.
  void ResetStyle() override {
    ++Styled;
    TElement::ResetStyle();
  }
  int32_t Styled = 0;
};

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TSceneLogCanvas, drawtest::TLogCanvas, drawtest::TLogCanvasClass)
VEXO_IMPLEMENT_CLASS_OF(TCachedLogCanvas, TSceneLogCanvas, drawtest::TLogCanvasClass)
VEXO_IMPLEMENT_CLASS_OF(TPreparedProbe, TElement, TElementClass)
VEXO_IMPLEMENT_CLASS_OF(TStyledProbe, TElement, TElementClass)

namespace {

// The tests hand the document a plain pointer to a local adapter. The local dies before the
// fixture's document, so it has to be taken off the document before the test returns.
class TLoadCounter : public THtScriptAdapter {
 public:
  void OnLoad(THtDocument*) override { ++Loads; }
  int32_t Loads = 0;
};

// Each test starts with a page of one 50 pixel high block on the logging canvas. A test that needs
// another page or canvas calls Make again, which destroys the old document, so elements and
// canvases fetched before that call must not be used after it.
class DocumentDrivers : public ::testing::Test {
 protected:
  void Make(const THtCanvasClass& Class, const String& Html = u"<div style=\"height: 50px\"></div>") {
    Doc = std::make_unique<THtDocument>(&Class);
    Doc->SetInnerHTML(Html);
    // The log canvas has no bitmaps to buffer in.
    Doc->DoubleBuffered = false;
  }
  void SetUp() override { Make(TSceneLogCanvas::StaticClass()); }

  // The surface has a canvas only after a Draw has bound a target, so call this after the first
  // paint. The cast to a reference throws when the canvas is of another class.
  TSceneLogCanvas& Canvas() { return dynamic_cast<TSceneLogCanvas&>(*Doc->Surface->G); }
  // The log's lines that start with one of the scene's calls.
  std::vector<std::string> Scenes() {
    std::vector<std::string> lines;
    // Cuts each kept line at its first space, so "CachedDraw at 0.0000 ..." becomes "CachedDraw".
    // "EndScene" has no space: find returns npos and substr keeps the whole line.
    for (const std::string& line : Canvas().Log)
      if (line.starts_with("BeginScene") || line.starts_with("EndScene") || line.starts_with("CachedDraw") ||
          line.starts_with("FillPath"))
        lines.push_back(line.substr(0, line.find(' ')));
    return lines;
  }

  // A bare object is enough as a target, since the canvas only logs. Declared before Doc, it is
  // destroyed after it.
  rtl::TObject Target;
  std::unique_ptr<THtDocument> Doc;
};

// A fixed height of 0 means the height comes from the viewport divided by the zoom: at zoom 2, 300
// / 2 = 150, while the scaled width is 400 * 2 = 800. A fixed height such as 120 is taken as
// given.
TEST_F(DocumentDrivers, ClientSizeFromTheFixedSizeOrTheViewport) {
  struct TCase {
    float Scale;
    int32_t FixedWidth, FixedHeight;
    int32_t ClientWidth, ClientHeight, ScaledWidth;
  };
  // The viewport is 300 high; a zoom that is not a positive number reads as 1.
  const TCase cases[] = {
      {1, 400, 0, 400, 300, 400},
      {2, 400, 0, 400, 150, 800},
      {1, 400, 120, 400, 120, 400},
      {0, 400, 0, 400, 300, 400},
      {std::numeric_limits<float>::quiet_NaN(), 400, 0, 400, 300, 400},
  };
  for (const TCase& c : cases) {
    // Set again in each round because CalcSize writes the fixed width into the viewport. The width
    // of 500 differs from the 400 asked for, so the check on Right below can see that write.
    Doc->ViewPort = {0, 0, 500, 300};
    // Written to the field and not through SetScale, so that 0 and NaN reach the layout just as
    // they are.
    Doc->Surface->fScaleFactor = c.Scale;
    Doc->CalcSize(c.FixedWidth, c.FixedHeight);
    EXPECT_EQ(Doc->ClientWidth, c.ClientWidth) << c.Scale;
    EXPECT_EQ(Doc->ClientHeight, c.ClientHeight) << c.Scale;
    EXPECT_EQ(Doc->ScaledClientWidth, c.ScaledWidth) << c.Scale;
    EXPECT_FLOAT_EQ(Doc->ViewPort.Right, static_cast<float>(c.FixedWidth));
    EXPECT_FALSE(Doc->Calculating);
    EXPECT_FALSE(Doc->NeedRecalc());
  }
}

TEST_F(DocumentDrivers, LayoutSizesTheDocumentToItsContent) {
  // With the body's margin at 0 the expected heights are the block's own 500 and the client area's
  // 800, with nothing to add.
  Make(TSceneLogCanvas::StaticClass(),
       u"<body style=\"margin: 0\"><div style=\"height: 500px\"></div></body>");
  Doc->CalcSize(320, 200);
  EXPECT_FLOAT_EQ(Doc->OuterRect.Right, 320);
  EXPECT_FLOAT_EQ(Doc->OuterRect.Bottom, 500);
  EXPECT_FLOAT_EQ(Doc->InnerHeight, 500);
  Doc->CalcSize(320, 800);
  EXPECT_FLOAT_EQ(Doc->OuterRect.Bottom, 800) << "never shorter than the client area";
}

// Chromium's geometry at 500 x 657: in standards mode the root ends with its content, a page in
// quirks mode fills the viewport, and either way a box anchored to the bottom of the initial
// containing block sits at the viewport's bottom.
TEST_F(DocumentDrivers, StandardsRootEndsWithItsContentAndBottomBoxesMeetTheViewport) {
  // The same body is parsed twice per doctype, first alone to measure the root, then with the
  // anchored box behind it.
  const String body = u"<body style=\"margin: 0\"><div style=\"height: 200px\"></div></body>";
  const String anchored =
      u"<div id=a style=\"position:absolute;bottom:0;right:0;width:50px;height:40px\"></div>";
  const struct {
    const char16_t* Doctype;
    float RootBottom;
  } cases[] = {{u"<!DOCTYPE html>", 200}, {u"", 657}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Doctype));
    Doc->Parse(c.Doctype + body);
    Doc->ViewPort = {0, 0, 500, 657};
    // Height 0 leaves the height to the viewport set above, so the initial containing block is 500
    // x 657.
    Doc->CalcSize(500, 0);
    EXPECT_FLOAT_EQ(Doc->OuterRect.Bottom, c.RootBottom);
    Doc->Parse(c.Doctype + body + anchored);
    Doc->CalcSize(500, 0);
    const TElement& a = *Doc->GetElementbyId(u"a");
    // OuterRect is relative, so the real position is added to it. The box should be at 500 - 50 =
    // 450 and 657 - 40 = 617. In standards mode the root is only 200 high, so a box hung on the
    // root would show up at 160 instead.
    EXPECT_FLOAT_EQ(a.GetRealLeft() + a.OuterRect.Left, 450);
    EXPECT_FLOAT_EQ(a.GetRealTop() + a.OuterRect.Top, 617);
  }
}

TEST_F(DocumentDrivers, MediaQueriesMatchTheWidthBeingLaidOut) {
  Make(TSceneLogCanvas::StaticClass(),
       u"<style>div{height:10px} @media (max-width:600px){div{height:40px}}</style>"
       u"<body style=\"margin: 0\"><div id=d></div></body>");
  // The first layout included: the document's width was 0 before it.
  const std::pair<int32_t, float> cases[] = {{800, 10}, {500, 40}, {800, 10}};
  // The return to 800 matters: it shows that the rule applied at 500 is taken back, not just
  // added.
  for (const auto& [width, height] : cases) {
    Doc->CalcSize(width, 100);
    const TElement& d = *Doc->GetElementbyId(u"d");
    EXPECT_FLOAT_EQ(d.OuterRect.Bottom - d.OuterRect.Top, height) << width;
  }
}

// A width at which every media query answers as at the last style pass keeps the styles; where
// one answers otherwise the layout restyles the elements its rule matches. Either way each box is
// where a document laid out at that width alone puts it.
TEST_F(DocumentDrivers, WidthChangesRestyleOnlyWhatAChangedQueryReaches) {
  // The limits reach different elements: 500 both sections, 700 only b, 900 only a. Going from 701
  // to 700 turns on the max-width rule and restyles b alone; going from 2000 to 500 flips the 700
  // and 900 limits and so restyles both.
  const String html =
      u"<style>section{display:block;height:10px} @media (min-width:500px){section{height:20px}}"
      u" @media (max-width:700px){#b{width:50px}} @media (min-device-width:900px){#a{height:5px}}</style>"
      u"<body style=\"margin:0\"><section id=a></section><section id=b>x</section></body>";
  // The registry is shared by all documents, and elements get their class while the page is
  // parsed. The probe is therefore registered just before Make and the plain class put back right
  // after, which also makes the comparison documents below use plain elements.
  HtRegisterElementClass(u"section", &TStyledProbe::StaticClass());
  Make(TSceneLogCanvas::StaticClass(), html);
  HtRegisterElementClass(u"section", &TElement::StaticClass());
  // Both references stay good through the loop because the page is never parsed again, only laid
  // out.
  auto& a = dynamic_cast<TStyledProbe&>(*Doc->GetElementbyId(u"a"));
  auto& b = dynamic_cast<TStyledProbe&>(*Doc->GetElementbyId(u"b"));
  struct TCase {
    int32_t Width;
    bool ARestyled, BRestyled;
  };
  // The first layout restyles all: the styles were computed at width 0.
  const TCase cases[] = {{800, true, true},   {801, false, false},  {701, false, false}, {700, false, true},
                         {500, false, false}, {499, true, true},    {300, false, false}, {899, true, true},
                         {900, true, false},  {2000, false, false}, {500, true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Width);
    // Cleared before each layout, so that only the work of this width is counted and not the load
    // or the round before.
    a.Styled = b.Styled = 0;
    Doc->CalcSize(c.Width, 100);
    EXPECT_EQ(a.Styled > 0, c.ARestyled);
    EXPECT_EQ(b.Styled > 0, c.BRestyled);
    // A new document has no earlier width behind it, so a style wrongly kept from the last round
    // shows as a difference in the boxes.
    THtDocument alone(&TSceneLogCanvas::StaticClass());
    alone.SetInnerHTML(html);
    alone.CalcSize(c.Width, 100);
    for (const char16_t* id : {u"a", u"b"}) {
      const rtl::TRectF& got = Doc->GetElementbyId(id)->OuterRect;
      const rtl::TRectF& want = alone.GetElementbyId(id)->OuterRect;
      // Compared exactly, without a tolerance: both documents should reach the same numbers by the
      // same sums.
      EXPECT_EQ(std::tuple(got.Left, got.Top, got.Right, got.Bottom),
                std::tuple(want.Left, want.Top, want.Right, want.Bottom))
          << rtl::UTF8Encode(id);
    }
  }
}

// A new page is styled once: at its load when no rule is limited by width, else by its first
// layout, at the width it lays out at.
TEST_F(DocumentDrivers, ANewPageIsStyledOnce) {
  // A print query does not depend on the width, so the load can style the page at once and the
  // layout adds nothing. A min-width query leaves the count at 0 after the load and brings it to 1
  // in the first layout.
  const struct {
    const char16_t* Sheet;
    int32_t AtLoad, AtLayout;
  } cases[] = {{u"section{height:10px} @media print{section{height:5px}}", 1, 0},
               {u"section{height:10px} @media (min-width:500px){section{height:20px}}", 0, 1}};
  HtRegisterElementClass(u"section", &TStyledProbe::StaticClass());
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Sheet));
    // Each case gets a new document, and the page is then loaded into it by Parse while the probe
    // class is still registered.
    Make(TSceneLogCanvas::StaticClass());
    Doc->Parse(u"<style>section{display:block} " + String(c.Sheet) +
               u"</style><body style=\"margin:0\"><section id=a></section></body>");
    auto& a = dynamic_cast<TStyledProbe&>(*Doc->GetElementbyId(u"a"));
    EXPECT_EQ(a.Styled, c.AtLoad);
    Doc->CalcSize(800, 100);
    EXPECT_EQ(a.Styled, c.AtLoad + c.AtLayout);
    EXPECT_FLOAT_EQ(a.OuterRect.Bottom - a.OuterRect.Top, c.AtLayout ? 20 : 10);
    // One pixel more does not change the answer of min-width:500px, so the count must stay where
    // it was.
    Doc->CalcSize(801, 100);
    EXPECT_EQ(a.Styled, c.AtLoad + c.AtLayout);
  }
  HtRegisterElementClass(u"section", &TElement::StaticClass());
}

// The restyle of what changed queries reach against a whole style pass at each width: rules that
// reach further through inheritance, rem lengths, a sibling combinator, a generated box and a state
// the element is not in leave every style and box as a document styled at that width alone has.
TEST_F(DocumentDrivers, RestyleOfChangedQueriesAgreesWithAWholePass) {
  // The rem case in numbers: at 700 the root font is 10px and .box is 100 x 20; at 600 the query
  // makes it 20px and .box becomes 200 x 40, although no rule for .box itself changed.
  const String html =
      u"<style>html{font-size:10px} .box{width:10rem;height:2rem} @media "
      u"(max-width:600px){html{font-size:20px}}"
      u" @media (min-width:650px){.outer{font-size:30px;line-height:40px}}"
      u" @media (max-width:700px){h2+p{margin-left:7px;color:red}}"
      u" @media (min-width:750px){.tag::before{content:'x';display:block;height:13px}}"
      u" @media (max-width:750px){p:hover{height:9px}}</style>"
      u"<body style=\"margin:0\"><div class=outer id=outer><p id=inner>text <b id=bold>bold</b></p></div>"
      u"<h2 id=h>h</h2><p id=sib>s</p><span class=tag id=tag>t</span><div class=box id=box>b</div></body>";
  Make(TSceneLogCanvas::StaticClass(), html);
  const char16_t* const ids[] = {u"outer", u"inner", u"bold", u"h", u"sib", u"tag", u"box"};
  // The order crosses the limits in both directions, singly and together. From 700 to 640 only
  // .outer changes, from 760 to 800 nothing does, and from 800 to 560 all five queries flip in one
  // step.
  for (const int32_t width : {800, 700, 640, 600, 760, 800, 560, 740}) {
    SCOPED_TRACE(width);
    Doc->CalcSize(width, 100);
    THtDocument alone(&TSceneLogCanvas::StaticClass());
    alone.SetInnerHTML(html);
    alone.CalcSize(width, 100);
    for (const char16_t* id : ids) {
      SCOPED_TRACE(rtl::UTF8Encode(id));
      const TElement& got = *Doc->GetElementbyId(id);
      const TElement& want = *alone.GetElementbyId(id);
      EXPECT_TRUE(got.BaseStyle()->Same(*want.BaseStyle(), true));
      EXPECT_TRUE(got.BaseStyle()->Same(*want.BaseStyle(), false));
      // The generated box has no id and cannot be looked up like the others, so its presence is
      // checked on its owner.
      EXPECT_EQ(got.Before != nullptr, want.Before != nullptr);
      EXPECT_EQ(
          std::tuple(got.OuterRect.Left, got.OuterRect.Top, got.OuterRect.Right, got.OuterRect.Bottom),
          std::tuple(want.OuterRect.Left, want.OuterRect.Top, want.OuterRect.Right, want.OuterRect.Bottom));
    }
  }
}

// The page is shorter than the client area, so the document's height follows the height passed in:
// 100, 100 again, then 200. That makes two changes in three layouts.
TEST_F(DocumentDrivers, SizeChangesAndTheLoadAreReportedOnce) {
  int32_t sizeChanges = 0;
  Doc->OnSizeChanged = [&](rtl::TObject*) { ++sizeChanges; };
  TLoadCounter adapter;
  Doc->SetScriptAdapter(&adapter);
  Doc->CalcSize(300, 100);
  Doc->CalcSize(300, 100);
  EXPECT_EQ(sizeChanges, 1) << "the height changed only on the first layout";
  Doc->CalcSize(300, 200);
  EXPECT_EQ(sizeChanges, 2);
  // Set by hand to look like a running paint. The height goes from 200 to 400, yet the count must
  // stay at 2.
  Doc->Painting = true;
  Doc->CalcSize(300, 400);
  Doc->Painting = false;
  EXPECT_EQ(sizeChanges, 2) << "never during a paint";
  // One load for four layouts, so only one of them reported it.
  EXPECT_EQ(adapter.Loads, 1);
  // The adapter is a local and would be gone when the fixture destroys the document.
  Doc->SetScriptAdapter(nullptr);
}

TEST_F(DocumentDrivers, PaintOpensOneSceneAndFillsTheDefaultBackground) {
  // No CalcSize comes first: the paint does the layout itself, which the client width of 200
  // checked at the end shows.
  Doc->Draw(&Target, {0, 0, 200, 100}, {0, 0, 200, 100}, 0, -10);
  const std::vector<std::string> expected{"BeginScene", "FillPath", "EndScene"};
  EXPECT_EQ(Scenes(), expected);
  EXPECT_EQ(Canvas().Log.front(),
            "BeginScene 0.0000 0.0000 200.0000 100.0000 clip 0.0000 0.0000 200.0000 "
            "100.0000 at 0.0000 -10.0000 1.0000");
  EXPECT_TRUE(Doc->fCacheReady);
  EXPECT_FALSE(Doc->Painting);
  EXPECT_EQ(Doc->ClientWidth, 200);
}

TEST_F(DocumentDrivers, APaintPreparesEachShownElementOnce) {
  // Registered before Make, since the class of an element is fixed when the page is parsed, and
  // put back before the paint.
  HtRegisterElementClass(u"section", &TPreparedProbe::StaticClass());
  Make(TSceneLogCanvas::StaticClass(),
       u"<section id=a><section id=b><section id=c></section></section></section>"
       u"<section id=d style=\"display: none\"><section id=e></section></section>");
  HtRegisterElementClass(u"section", &TElement::StaticClass());
  Doc->Draw(&Target, {0, 0, 200, 100});
  // The nesting a, b, c would show a walk that prepares a subtree again at each level, as c would
  // then count more than 1. Section e is not hidden by its own style but lies inside d, so it must
  // stay at 0 as well.
  for (const auto& [id, expected] : {std::pair{u"a", 1}, {u"b", 1}, {u"c", 1}, {u"d", 0}, {u"e", 0}}) {
    auto* probe = dynamic_cast<TPreparedProbe*>(Doc->GetElementbyId(id));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Prepared, expected) << rtl::UTF8Encode(id);
  }
}

TEST_F(DocumentDrivers, TheSizingLabelIsDrawnAboveTheLayersInsideTheScene) {
  Doc->Draw(&Target, {0, 0, 200, 100});
  // rfind with position 0 only looks at the start of the line, so npos means the line does not
  // begin with DrawString. The line before the last is the one just ahead of EndScene.
  EXPECT_EQ(Canvas().Log.end()[-2].rfind("DrawString", 0), std::string::npos) << "nobody is resizing";
  Doc->SizingElement = Doc->E_(0);
  Doc->SizingHandle = spRM;
  // Log and ready mark are both reset, so the lines checked below come from the second paint
  // alone.
  Canvas().Log.clear();
  Doc->fCacheReady = false;
  Doc->Draw(&Target, {0, 0, 200, 100});
  ASSERT_GE(Canvas().Log.size(), 2u);
  EXPECT_EQ(Canvas().Log.back(), "EndScene");
  EXPECT_EQ(Canvas().Log.end()[-2].rfind("DrawString", 0), 0u) << "the label comes last";
}

TEST_F(DocumentDrivers, SceneEndsWhenDrawingRaises) {
  // This paint succeeds and is needed to get a canvas, because the switch that makes a fill fail
  // sits on it.
  Doc->Draw(&Target, {0, 0, 200, 100});
  Canvas().Log.clear();
  Canvas().FailFill = true;
  Doc->fCacheReady = false;
  EXPECT_ANY_THROW(Doc->Draw(&Target, {0, 0, 200, 100}));
  // The exception leaves Draw, but the scene is closed on the way out and the document is no
  // longer marked as painting. The drawing is not marked ready, so a half-finished one is not
  // taken for a cache.
  EXPECT_EQ(Canvas().Log.back(), "EndScene");
  EXPECT_FALSE(Doc->Painting);
  EXPECT_FALSE(Doc->fCacheReady);
}

TEST_F(DocumentDrivers, DrawWhilePaintingOnlyAsksForARepaint) {
  int32_t nested = 0;
  bool asked = false;
  Doc->BeforePaint = [&](rtl::TObject*) {
    // Stops a nested paint that does reach this handler from calling Draw again without end;
    // nested would then be 2 and the check below would fail.
    if (nested++ > 0) return;
    Doc->Draw(&Target, {0, 0, 100, 100});
    // Read here, inside the outer paint, to see the request at the moment the nested Draw has
    // returned.
    asked = Doc->NeedRepaint;
  };
  Doc->Draw(&Target, {0, 0, 100, 100});
  EXPECT_EQ(Doc->PaintCount, 1);
  EXPECT_EQ(nested, 1);
  EXPECT_TRUE(asked);
}

TEST_F(DocumentDrivers, ClipBelowOnePixelPaintsNothing) {
  // The clip runs from 10 to 10 and so has no width. The second one is 1 wide, but at a screen
  // scale of 0.5 that is half a pixel.
  Doc->Draw(&Target, {0, 0, 100, 100}, {10, 10, 10, 60}, 0, 0);
  EXPECT_FALSE(Doc->fCacheReady);
  // Set to true by hand so that a Draw which clears the mark can be told from one that leaves it
  // alone.
  Doc->fCacheReady = true;
  Doc->Surface->ScreenScale = 0.5f;
  Doc->Draw(&Target, {0, 0, 100, 100}, {10, 10, 11, 60}, 0, 0);
  EXPECT_TRUE(Doc->fCacheReady) << "left as it was";
  EXPECT_FALSE(Doc->Surface->G) << "no target was bound";
}

TEST_F(DocumentDrivers, CachedCanvasDrawsTheDocumentOnceAndReplaysIt) {
  Make(TCachedLogCanvas::StaticClass());
  Doc->Surface->SetScale(2);
  // Two steps are expected: the document is drawn into the cache at offset 0 and scale 1, then
  // replayed at offset -20 and scale 2.
  Doc->Draw(&Target, {0, 0, 200, 100}, {0, 0, 200, 100}, 0, -20);
  std::vector<std::string> expected{"BeginScene", "FillPath", "EndScene", "CachedDraw"};
  EXPECT_EQ(Scenes(), expected);
  EXPECT_EQ(Canvas().Log.back(), "CachedDraw at 0.0000 -20.0000 2.0000") << "offsets and zoom restored";
  EXPECT_NE(Canvas().Log.front().find("at 0.0000 0.0000 1.0000"), std::string::npos) << "drawn at scale 1";
  EXPECT_FLOAT_EQ(Doc->Surface->ScaleFactor(), 2);

  Canvas().Log.clear();
  // Only the offsets differ from the last paint, so the replay alone is enough and no scene is
  // opened.
  Doc->Draw(&Target, {0, 0, 200, 100}, {0, 0, 200, 100}, -5, -60);
  expected = {"CachedDraw"};
  EXPECT_EQ(Scenes(), expected) << "the cache holds the whole document";

  Doc->Recalc();
  Canvas().Log.clear();
  Doc->Draw(&Target, {0, 0, 200, 100}, {0, 0, 200, 100}, -5, -60);
  EXPECT_EQ(Scenes().front(), "BeginScene") << "a new layout draws again";
}

TEST_F(DocumentDrivers, ImagesTakeTheColourConversion) {
  // Swaps the lowest byte with the third and keeps the other two: 0xFF0000FF becomes 0xFFFF0000.
  Doc->SetColorConversion([](uint32_t& Color) {
    Color = (Color & 0xFF00FF00) | ((Color >> 16) & 0xFF) | ((Color & 0xFF) << 16);
  });
  Doc->Draw(&Target, {0, 0, 100, 100});
  const THtColorMatrix& m = Canvas().Matrix;
  // Blue becomes red, green stays, red becomes blue; columns are blue, green, red.
  const THtColorMatrix expected{{{0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {}}};
  EXPECT_EQ(m, expected);
}

TEST_F(DocumentDrivers, ViewportPointsMapBackToTheDocument) {
  // Binds the canvas whose root matrix is read and changed below.
  Doc->Draw(&Target, {0, 0, 200, 100});
  Doc->Surface->SetScale(1.5f);
  Doc->FDocOffsetX = -10;
  Doc->FDocOffsetY = -40;
  // Moves the viewport without resizing it: 200 wide from 20 gives a right edge of 220. The matrix
  // then takes document x 100 to 20 + (100 - 10) * 1.5 = 155, and y 200 to 30 + (200 - 40) * 1.5 =
  // 270.
  Doc->SetViewPortOrigin(20, 30);
  EXPECT_EQ(Doc->CanvasViewPort.Left, 20);
  EXPECT_EQ(Doc->CanvasViewPort.Right, 220);
  const rtl::TPointF device = Doc->Surface->G->RootMatrix->TransformPoint({100, 200});
  EXPECT_FLOAT_EQ(device.X, 20 + (100 - 10) * 1.5f);
  const rtl::TPointF back = Doc->ViewporttoDocument(device);
  EXPECT_NEAR(back.X, 100, 1e-3);
  EXPECT_NEAR(back.Y, 200, 1e-3);

  // Scaling by 0 leaves a matrix with no inverse, so there is no way back to a document point and
  // the input is returned.
  Doc->Surface->G->RootMatrix->Scale(0, 0);
  const rtl::TPointF same = Doc->ViewporttoDocument({7, 9});
  EXPECT_FLOAT_EQ(same.X, 7) << "a singular matrix leaves the point";
  EXPECT_FLOAT_EQ(same.Y, 9);
}

TEST_F(DocumentDrivers, ScrollingMovesTheOffsetsAndRepaints) {
  int32_t repaints = 0;
  Doc->OnRepaint = [&](rtl::TObject*) { ++repaints; };
  // The offset is the scroll position with its sign turned: scrolling down by 120 moves the
  // document to -120. Each of the two setters asks for one repaint.
  Doc->SetScrollTop(120);
  Doc->SetScrollLeft(7);
  EXPECT_FLOAT_EQ(Doc->FDocOffsetY, -120);
  EXPECT_EQ(Doc->GetScrollTop(), 120);
  EXPECT_EQ(Doc->GetScrollLeft(), 7);
  EXPECT_EQ(repaints, 2);
}

}  // namespace
}  // namespace vexo::tests
