// SVG shapes in documents: their hit tests, the calls they draw with, the gradients they fill
// with, their pixels, images and hostile geometry.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "fixtures_dir.h"
#include "image_test_data.h"
#include "logging_canvas.h"
#include "pixel_compare.h"
#include "replaced_fixture.h"
#include "svg_page_fixture.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/backends/gdiplus/matrix.h"
#include "vexo/backends/gdiplus/path.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/image.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/resources/svg_drawing.h"
#include "vexo/view/svg/svg_shapes.h"

namespace vexo::tests {
namespace {

// ---- Hit tests: points in the root's user units, as the root hands them to its children.

TEST(SvgShapeHits, EachShapeAnswersForItsOwnGeometry) {
  // The root has no viewBox and the body no margin, so one user unit is one page pixel and the
  // numbers in the table below can be read straight off the markup. The shapes stand far enough
  // apart to be asked one by one through their ids.
  TSvgPage page;
  page.Load(
      u"<svg width=\"400\" height=\"400\">"
      u"<rect id=filled x=\"10\" y=\"10\" width=\"50\" height=\"20\" fill=\"red\"/>"
      u"<rect id=outline x=\"100\" y=\"10\" width=\"50\" height=\"20\" fill=\"none\" stroke=\"red\"/>"
      u"<circle id=circle cx=\"50\" cy=\"50\" r=\"10\" fill=\"red\"/>"
      u"<ellipse id=ring cx=\"200\" cy=\"50\" rx=\"20\" ry=\"10\" fill=\"none\" stroke=\"red\" "
      u"stroke-width=\"4\"/>"
      u"<line id=flat x1=\"0\" y1=\"100\" x2=\"100\" y2=\"100\" stroke=\"red\"/>"
      u"<line id=wide x1=\"0\" y1=\"150\" x2=\"10\" y2=\"150\" stroke=\"red\" stroke-width=\"1e9\"/>"
      u"<line id=slant x1=\"0\" y1=\"200\" x2=\"100\" y2=\"300\" stroke=\"red\"/>"
      u"<rect id=empty x=\"300\" y=\"10\" width=\"0\" height=\"20\" fill=\"red\"/>"
      u"<circle id=negative cx=\"300\" cy=\"100\" r=\"-5\" fill=\"red\"/></svg>");
  page.Paint();
  struct TCase {
    const char16_t* Id;
    float X, Y;
    bool Hit;
  };
  // Worked distances: the outline's left edge is at x = 100 with the default stroke of 1, so its
  // band is max(0.5, 2) = 2; 98.5 is 1.5 away and hits, 97 is 3 away and misses. For the circle,
  // (58, 58) is 8 * sqrt(2), about 11.3, from the centre: beyond the radius of 10 though inside
  // the box. The slanted line follows y = x + 200, so (52, 249) is 3 below its value of 252, about
  // 2.1 measured square to the line, and still counts. For the wide line half the stroke is 5e8,
  // so x = 1e9 is out of reach.
  const TCase cases[] = {
      {u"filled", 30, 20, true},
      {u"filled", 5, 5, false},
      // Unfilled: only the band of max(stroke / 2, 2) on either side of the outline.
      {u"outline", 125, 20, false},
      {u"outline", 100, 20, true},
      {u"outline", 98.5f, 20, true},
      {u"outline", 97, 20, false},
      {u"outline", 125, 11.5f, true},
      // The circle's box is (40, 40, 60, 60); its corner region is no circle.
      {u"circle", 50, 50, true},
      {u"circle", 57, 50, true},
      {u"circle", 58, 58, false},
      {u"ring", 200, 50, false},
      {u"ring", 220, 50, true},
      {u"ring", 200, 41, true},
      {u"ring", 221, 50, false},
      // A flat line's box is widened to 4 pixels each way: by 2 on every side.
      {u"flat", 50, 101.5f, true},
      {u"flat", 50, 103, false},
      {u"flat", 101.5f, 100, true},
      {u"flat", 103, 100, false},
      // A stroke of 1e9 widens the box at once, far around the line.
      {u"wide", 5, 1e6f, true},
      {u"wide", 1e9f, 150, false},
      // A line wider and higher than 4 is hit only near it, not anywhere in its box.
      {u"slant", 50, 250, true},
      {u"slant", 52, 249, true},
      {u"slant", 10, 290, false},
      {u"empty", 300, 20, false},
      {u"negative", 300, 100, false},
  };
  // Each point is asked twice and the two calls differ only in the last argument. The second must
  // miss even where the first one hits, so a row with Hit set to true proves more here than one
  // that misses anyway.
  for (const TCase& c : cases) {
    EXPECT_EQ(page.Element(c.Id).HitTest(c.X, c.Y, false, false), c.Hit)
        << Utf8(c.Id) << " at " << c.X << ", " << c.Y;
    // Outside a clipping ancestor: no hit.
    EXPECT_FALSE(page.Element(c.Id).HitTest(c.X, c.Y, false, true)) << Utf8(c.Id) << " outside";
  }
  // Not displayed: no hit.
  page.Element(u"filled").SetAttribute(u"display", u"none");
  // Lays the page out again with the new display value. The point (30, 20) is the first hit of the
  // table above, so a miss now can come only from the change of display.
  page.Doc->CalcSize(400, 0);
  EXPECT_FALSE(page.Element(u"filled").HitTest(30, 20, false, false));
}

// Covers drawing and hit testing together: the painted box and the hit points must agree on one
// transform, and a change to only one of the two paths through the code fails here.
TEST(SvgShapeHits, ATransformedRectIsHitWhereItIsDrawn) {
  TSvgPage page;
  page.Load(
      u"<svg width=\"200\" height=\"200\"><rect id=r width=\"10\" height=\"10\" fill=\"#00ff00\" "
      u"transform=\"translate(100,50) scale(2)\"/></svg>");
  page.Paint();
  // The list applies from its last item: the 10 by 10 square is scaled to 20 by 20 first and then
  // moved by (100, 50), which gives (100, 50, 120, 70). The other order would have doubled the
  // offset as well.
  page.ExpectGreenBox(100, 50, 120, 70);
  auto& rect = page.Element(u"r");
  // Taken back through the transform, (115, 65) becomes ((115 - 100) / 2, (65 - 50) / 2) = (7.5,
  // 7.5), inside the 10 by 10 square.
  EXPECT_TRUE(rect.HitTest(115, 65, false, false));
  // This point lies inside the square as it is written in the markup, so a test that forgot the
  // transform would answer true.
  EXPECT_FALSE(rect.HitTest(5, 5, false, false));
}

TEST(SvgShapeHits, APathsCachedAnswerGoesWithItsGeometry) {
  TSvgPage page;
  page.Load(u"<svg width=\"200\" height=\"200\"><path id=p d=\"M0 0 H20 V20 H0 z\" fill=\"red\"/></svg>");
  page.Paint();
  auto& path = page.Element(u"p");
  EXPECT_TRUE(path.HitTest(10, 10, false, false));
  // Both coordinates round to 10, so this point shares its pixel with the question before it and
  // may be answered from what was kept.
  EXPECT_TRUE(path.HitTest(10.2f, 9.8f, false, false)) << "the same pixel";
  EXPECT_FALSE(path.HitTest(30, 30, false, false));
  // No layout or paint follows this change: setting the attribute must by itself be enough to drop
  // the kept answer and the old geometry. The point (30, 30) is asked first because it was the
  // last one asked of the old path; (10, 10) then checks a point that the old square did contain.
  path.SetAttribute(u"d", u"M100 100 H120 V120 H100 z");
  EXPECT_FALSE(path.HitTest(30, 30, false, false));
  EXPECT_FALSE(path.HitTest(10, 10, false, false)) << "a new path answers anew";
  EXPECT_TRUE(path.HitTest(110, 110, false, false));
  // Unfilled, the outline is never hit: the back-ends answer no point on a path.
  path.SetAttribute(u"fill", u"none");
  path.SetAttribute(u"stroke", u"red");
  page.Doc->CalcSize(400, 0);
  page.Paint();
  // The point lies exactly on the left edge, x = 100, of the square set above, where the red
  // stroke is painted.
  EXPECT_FALSE(path.HitTest(100, 110, false, false));
}

// A path's answer for a repeated pixel is kept; each change that can move, hide or refill the shape
// makes it answer anew at that same pixel.
TEST(SvgShapeHits, APathsKeptAnswerIsFreshAfterEveryChange) {
  // One change and the answer expected after it. Change runs on a freshly painted page whose shape
  // has already been asked twice at the pixel, so that there is a kept answer which could go
  // stale.
  struct TCase {
    const char* Name;
    const char16_t* Id;
    std::function<void(TSvgPage&)> Change;
    bool Hit;  // at (15, 15) afterwards; before, both shapes are hit there
  };
  // Builds a change that sets one attribute, lays out again and, if Paint is set, repaints. The
  // inner lambda copies the parameters because it runs long after this call has returned; the
  // strings are literals, so the copied pointers stay valid. Rows that pass false for Paint demand
  // that the answer is fresh after layout alone.
  const auto set = [](const char16_t* Id, const char16_t* Name, const char16_t* Value, bool Paint) {
    return [=](TSvgPage& Page) {
      Page.Element(Id).SetAttribute(Name, Value);
      Page.Doc->CalcSize(400, 0);
      if (Paint) Page.Paint();
    };
  };
  // In the overlap of the path's two squares the winding number is 2: the non-zero rule fills it,
  // the even-odd rule does not, so changing the rule alone turns the hit at (15, 15) into a miss.
  // With translate(100,100) the same point maps back to (-85, -85), outside both squares. The last
  // row changes nothing and guards against an answer that is lost on repainting.
  const TCase cases[] = {
      {"d moved", u"p", set(u"p", u"d", u"M100 100 H120 V120 H100 z", false), false},
      {"points moved", u"g", set(u"g", u"points", u"100,100 120,100 120,120", false), false},
      {"display none", u"p", set(u"p", u"display", u"none", false), false},
      {"visibility hidden", u"p", set(u"p", u"style", u"visibility: hidden", false), false},
      {"unfilled", u"p", set(u"p", u"fill", u"none", false), false},
      {"even-odd empties the overlap", u"p", set(u"p", u"fill-rule", u"evenodd", false), false},
      {"transform, repainted", u"p", set(u"p", u"transform", u"translate(100,100)", true), false},
      {"hidden, then asked by a layer walk", u"p",
       [&set](TSvgPage& Page) {
         set(u"p", u"style", u"visibility: hidden", false)(Page);
         // Asks the hidden path at the same pixel by another route and ignores the result.
         // Whatever this call leaves behind, the HitTest that follows must still miss.
         Page.Element(u"p").InternalHitTest(15, 15, 0, 0, true, false);
       },
       false},
      {"repainted unchanged", u"p", [](TSvgPage& Page) { Page.Paint(); }, true},
  };
  for (const TCase& c : cases) {
    // A new page for each row keeps one change from leaking into the next, as several rows alter
    // the same path.
    TSvgPage page;
    // The path's two squares are drawn the same way round and overlap in (10, 10, 20, 20).
    page.Load(
        u"<svg width=\"200\" height=\"200\">"
        u"<path id=p d=\"M0 0 H20 V20 H0 z M10 10 H30 V30 H10 z\" fill=\"red\"/>"
        u"<polygon id=g points=\"0,0 30,0 30,30 0,30\" fill=\"red\"/></svg>");
    page.Paint();
    // The reference is taken before the change and used after it, so the test also relies on the
    // element itself surviving SetAttribute, layout and paint.
    auto& shape = page.Element(c.Id);
    // These two are assertions because a shape that was missed from the start would let the rows
    // expecting a miss pass without testing anything. A failure ends the whole test, not just this
    // row.
    ASSERT_TRUE(shape.HitTest(15, 15, false, false)) << c.Name;
    ASSERT_TRUE(shape.HitTest(15.2f, 14.8f, false, false)) << c.Name << ": the kept answer";
    c.Change(page);
    EXPECT_EQ(shape.HitTest(15, 15, false, false), c.Hit) << c.Name;
    // The line above asks for a new answer after the change; this one rounds to the same pixel
    // (15, 15) and checks the answer kept from it.
    EXPECT_EQ(shape.HitTest(15.2f, 14.8f, false, false), c.Hit) << c.Name << ": kept again";
  }
}

// The path element answers as its plain geometry does, through the bounds check and the kept
// answer: a grid of points in, out and close to the edges of a self-crossing star.
TEST(SvgShapeHits, APathAnswersAsItsPlainGeometry) {
  // The five corners are joined in an order that makes the edges cross, which leaves a central
  // pentagon that the outline goes round twice. That region is where the two fill rules part.
  const String star = u"M50 10 L73.5 82.4 L12 37.6 L88 37.6 L26.5 82.4 z";
  for (const bool evenOdd : {false, true}) {
    TSvgPage page;
    page.Load(u"<svg width=\"200\" height=\"200\"><path id=p d=\"" + star + u"\" fill=\"red\"" +
              (evenOdd ? u" fill-rule=\"evenodd\"" : u"") + u"/></svg>");
    page.Paint();
    // The reference path is parsed from the same string and asked directly through the canvas
    // class, without an element, bounds check or kept answer in between. Its fill mode has to be
    // set by hand to match the fill-rule attribute: winding for the non-zero rule, not winding for
    // even-odd.
    const std::unique_ptr<THtPath> plain(THtPathGP::StaticClass().Create(false));
    plain->SetFillModeWinding(!evenOdd);
    plain->Parse(star, &THtMatrixGP::StaticClass());
    const THtCanvasClass& canvas = THtCanvasGP::StaticClass();
    // The centre has winding number 2: filled by the non-zero rule only.
    ASSERT_EQ(canvas.PointInPath(50, 50, *plain), !evenOdd);
    auto& path = page.Element(u"p");
    // The grid has 53 rows and 70 columns, 3710 points for each fill rule. Its steps of 1.7 and
    // 1.3 are larger than one pixel, so neighbouring points never share a pixel: the first
    // question at each point needs an answer of its own, the repeated one may use the kept answer.
    // Uneven steps also vary how close the points come to the edges.
    for (float y = 5; y <= 95; y += 1.7f)
      for (float x = 5; x <= 95; x += 1.3f) {
        const bool expected = canvas.PointInPath(x, y, *plain);
        EXPECT_EQ(path.HitTest(x, y, false, false), expected) << x << ", " << y << " even-odd " << evenOdd;
        EXPECT_EQ(path.HitTest(x, y, false, false), expected) << x << ", " << y << " asked again";
      }
  }
}

// ---- The calls shapes draw with.

class TShapeLogCanvasClass : public TImageLogCanvasClass {
 public:
  using TImageLogCanvasClass::TImageLogCanvasClass;
  // Real geometry, so that bounds cull and paths fill.
  const THtPathClass* PathClass() const override { return &THtPathGP::StaticClass(); }
  // Matrices come from the same back-end as the paths, as a path is parsed with a matrix class at
  // hand; see the Parse call in the test above.
  const THtMatrixClass* MatrixClass() const override { return &THtMatrixGP::StaticClass(); }
};

// Logs the shape calls with their numbers instead of turning them into paths.
class TShapeLogCanvas : public TImageLogCanvas {
  // Pairs with VEXO_IMPLEMENT_CLASS_OF below the class; together they supply the StaticClass()
  // that TShapeLog passes to the document to have it draw on this canvas.
  VEXO_CLASS_META(TShapeLogCanvas, TShapeLogCanvasClass)

 public:
  using TImageLogCanvas::TImageLogCanvas;
  // Logs the four edges of the box and then the radii, whereas FillRectangle and DrawRectangle log
  // a corner with width and height. A box 50 wide at x = 10 therefore reads "10 .. 60" here and
  // "10 .. 50" there, which matters when expected lines are written.
  void FillRoundRect(const THtBrush&, const rtl::TRectF& R, float RX, float RY) override {
    Log.push_back("FillRoundRect " + drawtest::Numbers({R.Left, R.Top, R.Right, R.Bottom, RX, RY}));
  }
  void RoundRect(const THtPen&, const rtl::TRectF& R, float RX, float RY) override {
    Log.push_back("RoundRect " + drawtest::Numbers({R.Left, R.Top, R.Right, R.Bottom, RX, RY}));
  }
  void FillRectangle(const THtBrush&, float x, float y, float w, float h) override {
    Log.push_back("FillRectangle " + drawtest::Numbers({x, y, w, h}));
  }
  void DrawRectangle(const THtPen&, float x, float y, float w, float h) override {
    Log.push_back("DrawRectangle " + drawtest::Numbers({x, y, w, h}));
  }
  void FillEllipse(const THtBrush&, float x, float y, float w, float h) override {
    Log.push_back("FillEllipse " + drawtest::Numbers({x, y, w, h}));
  }
  void DrawEllipse(const THtPen&, float x, float y, float w, float h) override {
    Log.push_back("DrawEllipse " + drawtest::Numbers({x, y, w, h}));
  }
  // Start and Sweep are logged as they come, in degrees: the dashed circle below is expected as an
  // arc from 0 with a sweep of 359.
  void DrawArc(const THtPen&, float x, float y, float w, float h, float Start, float Sweep) override {
    Log.push_back("DrawArc " + drawtest::Numbers({x, y, w, h, Start, Sweep}));
  }
  // The only shape call here that logs its colour, as eight hex digits with alpha first: an opaque
  // #0000ff reads FF0000FF.
  void DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) override {
    Log.push_back("DrawLine " + drawtest::Hex(Pen.Color()) + " " + drawtest::Numbers({x1, y1, x2, y2}));
  }
  // Only the fill rule is logged, not the geometry. Two filled paths with the same rule give equal
  // lines, and a test can tell them apart only by their place in the log.
  void FillPath(const THtBrush&, const THtPath& Path) override {
    Log.push_back(std::string("FillPath ") + (Path.GetFillModeWinding() ? "winding" : "alternate"));
  }
  void DrawPath(const THtPen&, const THtPath&) override { Log.push_back("DrawPath"); }
};

VEXO_IMPLEMENT_CLASS_OF(TShapeLogCanvas, TImageLogCanvas, TShapeLogCanvasClass)

// The document on the shape-logging canvas; Paint answers the lines logged.
class TShapeLog {
 public:
  // The document is given the class, not a canvas, and makes its own from it. Paint relies on this
  // when it casts the surface's canvas back to a logging one.
  TShapeLog() : Doc(std::make_unique<THtDocument>(&TShapeLogCanvas::StaticClass())) {
    Doc->DoubleBuffered = false;
    Doc->SetTransparent(true);
  }
  // The markup goes into an svg at the page's corner, so shape coordinates arrive in the log
  // unshifted.
  void Load(const String& Svg) {
    Doc->SetInnerHTML(u"<body style=\"margin:0\"><svg width=\"300\" height=\"200\">" + Svg +
                      u"</svg></body>");
    Doc->CalcSize(400, 0);
  }
  // Draws the page and returns what this one paint logged, in order. State and matrix lines are
  // left out, and the rest is cut at " |"; a line without that mark is kept whole, because find
  // then answers npos. The view is 400 by 300, wider than the 300 of the svg, and the culling
  // cases count against the 400.
  std::vector<std::string> Paint() {
    Doc->Draw(&fTarget, {0, 0, 400, 300}, {0, 0, 400, 300}, 0, 0);
    // The cast is unchecked and holds because the constructor chose the canvas class. It is read
    // after Draw, and by reference, so that clearing it below empties the canvas's own log.
    auto& log = static_cast<drawtest::TLogCanvas&>(*Doc->Surface->G).Log;
    std::vector<std::string> shapes;
    for (const std::string& line : log)
      if (!line.starts_with("SaveState") && !line.starts_with("RestoreState") && !line.starts_with("Matrix"))
        shapes.push_back(line.substr(0, line.find(" |")));
    // Without this a second Paint, as in the test of kept pens and brushes, would return the lines
    // of the first one again.
    log.clear();
    return shapes;
  }
  template <class T>
  T& Element(const String& Id) const {
    return dynamic_cast<T&>(*Doc->GetElementbyId(Id));
  }

  std::unique_ptr<THtDocument> Doc;

 private:
  // Draw wants a target object; a plain one will do because the shapes are logged and the tests
  // never read a pixel from it.
  rtl::TObject fTarget;
};

using TLines = std::vector<std::string>;

// Compares the complete list of calls, so a surplus call fails as much as a missing one. An empty
// list states that the shape draws nothing.
TEST(SvgShapeCalls, EachShapeDrawsWithItsPrimitive) {
  struct TCase {
    const char16_t* Svg;
    TLines Expected;
  };
  // For the stroke of 4, half is 2: the corner moves from 10 to 8 and the size grows from 50 by 20
  // to 54 by 24. The rect at x = 404 lies outside the 400 wide view, but its stroke of 10 starts
  // at 404 - 5 = 399 and so is drawn. Ellipses are not grown: fill and stroke get the same box.
  // Shapes without a fill attribute are filled, whereas a line without a stroke leaves no call.
  const TCase cases[] = {
      // "rx" without "ry" rounds one way only. The canvas strokes inside the box it is given: the
      // box grows by half the stroke so that the stroke is centred on the outline.
      {u"<rect x=\"10\" y=\"10\" width=\"50\" height=\"20\" rx=\"5\" stroke=\"blue\"/>",
       {"FillRoundRect 10.0000 10.0000 60.0000 30.0000 5.0000 0.0000",
        "RoundRect 9.5000 9.5000 60.5000 30.5000 5.0000 0.0000"}},
      {u"<rect x=\"10\" y=\"10\" width=\"50\" height=\"20\" fill=\"none\" stroke=\"blue\" "
       u"stroke-width=\"4\"/>",
       {"DrawRectangle 8.0000 8.0000 54.0000 24.0000"}},
      {u"<rect x=\"10\" y=\"10\" width=\"-50\" height=\"20\"/>", {}},
      // Out of view nothing is drawn; a stroke reaching into view is.
      {u"<rect x=\"500\" y=\"10\" width=\"50\" height=\"20\"/>", {}},
      {u"<rect x=\"404\" y=\"10\" width=\"50\" height=\"20\" fill=\"none\" stroke=\"blue\" "
       u"stroke-width=\"10\"/>",
       {"DrawRectangle 399.0000 5.0000 60.0000 30.0000"}},
      {u"<circle cx=\"50\" cy=\"50\" r=\"10\" stroke=\"blue\"/>",
       {"FillEllipse 40.0000 40.0000 20.0000 20.0000", "DrawEllipse 40.0000 40.0000 20.0000 20.0000"}},
      {u"<circle cx=\"50\" cy=\"50\" r=\"10\" fill=\"none\" stroke=\"blue\" stroke-dasharray=\"4 2\"/>",
       {"DrawArc 40.0000 40.0000 20.0000 20.0000 0.0000 359.0000"}},
      {u"<ellipse cx=\"50\" cy=\"50\" rx=\"0\" ry=\"10\"/>", {}},
      {u"<line x1=\"1\" y1=\"2\" x2=\"30\" y2=\"40\" stroke=\"#0000ff\"/>",
       {"DrawLine FF0000FF 1.0000 2.0000 30.0000 40.0000"}},
      {u"<line x1=\"1\" y1=\"2\" x2=\"30\" y2=\"40\"/>", {}},
      {u"<path d=\"M0 0 L10 0 L5 10 z\" fill-rule=\"evenodd\" stroke=\"red\"/>",
       {"FillPath alternate", "DrawPath"}},
      {u"<polygon points=\"0,0 10,0 5,10\"/>", {"FillPath winding"}},
      {u"<path d=\"\"/>", {}},
  };
  for (const TCase& c : cases) {
    TShapeLog log;
    log.Load(c.Svg);
    EXPECT_EQ(log.Paint(), c.Expected) << Utf8(c.Svg);
  }
}

// A page with layers above and below the root paints it in several passes: each shape draws once,
// in the pass of its own z-index.
TEST(SvgShapeCalls, EachShapeDrawsOnlyInItsOwnLayer) {
  // Uses SetInnerHTML directly rather than Load, because the positioned blocks that force the
  // extra passes have to stand outside the svg.
  TShapeLog log;
  log.Doc->SetInnerHTML(
      u"<body style=\"margin:0\"><div style=\"position:relative;z-index:-1\">a</div>"
      u"<svg width=\"300\" height=\"200\">"
      u"<rect x=\"10\" y=\"10\" width=\"5\" height=\"5\" style=\"z-index: 2\"/>"
      u"<circle cx=\"50\" cy=\"50\" r=\"5\"/><line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" stroke=\"blue\"/>"
      u"<path d=\"M0 0 H10 V10 z\" style=\"z-index: -1\"/><polygon points=\"0,0 10,0 5,10\"/>"
      u"<rect x=\"20\" y=\"10\" width=\"5\" height=\"5\"/></svg>"
      u"<div style=\"position:relative;z-index:2\">b</div></body>");
  log.Doc->CalcSize(400, 0);
  // Drops the lines of the two div blocks. The space at the end of "FillRect " matters: without it
  // the filter would swallow "FillRectangle" too, which the rects are checked by.
  TLines shapes;
  for (const std::string& line : log.Paint())
    if (!line.starts_with("DrawString") && !line.starts_with("FillRect ")) shapes.push_back(line);
  // The order is z-index first, then document order. The first "FillPath winding" is the path at
  // -1 and the second the polygon; the rect at x = 10 comes first in the markup but last here,
  // since its z-index is 2. A shape drawn in more than one pass would add a line and fail.
  const TLines expected{"FillPath winding",
                        "FillEllipse 45.0000 45.0000 10.0000 10.0000",
                        "DrawLine FF0000FF 1.0000 2.0000 3.0000 4.0000",
                        "FillPath winding",
                        "FillRectangle 20.0000 10.0000 5.0000 5.0000",
                        "FillRectangle 10.0000 10.0000 5.0000 5.0000"};
  EXPECT_EQ(shapes, expected);
}

TEST(SvgShapeCalls, CrispEdgesTurnSmoothingOffAroundAPath) {
  TShapeLog log;
  log.Doc->SetInnerHTML(
      u"<body style=\"margin:0\"><svg width=\"100\" height=\"100\" shape-rendering=\"crispEdges\">"
      u"<path d=\"M0 0 H10 V10 z\"/></svg></body>");
  log.Doc->CalcSize(400, 0);
  const TLines lines = log.Paint();
  // The attribute stands on the svg and has to reach the path from there. The search wants these
  // three lines directly after one another, with anything allowed before and after them, so
  // smoothing must be switched back on straight after the fill.
  const TLines expected{"Smoothing off", "FillPath winding", "Smoothing on"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
}

TEST(SvgShapeCalls, PathsAndEllipsesKeepTheirPenAndBrush) {
  TShapeLog log;
  log.Load(
      u"<path id=p d=\"M0 0 H10 V10 z\" fill=\"red\" stroke=\"blue\"/><circle id=c cx=\"50\" cy=\"50\" "
      u"r=\"5\" fill=\"red\" stroke=\"blue\"/>");
  log.Paint();
  auto& path = log.Element<TSVGPathElement>(u"p");
  auto& circle = log.Element<TSVGCircleElement>(u"c");
  // Plain addresses taken after the first paint, for comparison only; the elements go on owning
  // the objects.
  const THtBrush* brushes[] = {path.Brush.get(), circle.Brush.get()};
  const THtPen* pens[] = {path.Pen.get(), circle.Pen.get()};
  // Needed before the comparisons below, as two null pointers would compare equal and prove
  // nothing.
  ASSERT_TRUE(brushes[0] && brushes[1] && pens[0] && pens[1]);
  // A new colour recolours the same objects.
  path.SetAttribute(u"fill", u"#00ff00");
  log.Doc->CalcSize(400, 0);
  log.Paint();
  EXPECT_EQ(path.Brush.get(), brushes[0]);
  // Checks that the kept brush really took the new colour, opaque green with alpha in the top
  // byte. Equal addresses alone would also hold for a brush that was never updated.
  EXPECT_EQ(path.Brush->Color(), 0xFF00FF00u);
  EXPECT_EQ(circle.Brush.get(), brushes[1]);
  EXPECT_EQ(path.Pen.get(), pens[0]);
  EXPECT_EQ(circle.Pen.get(), pens[1]);
}

// ---- Text.

// The first line block of the text in the element Id.
const THtLineBlock& FirstBlockOf(const TSvgPage& Page, const char16_t* Id) {
  // Takes the element's first child, which has to be a text node that has been laid out; otherwise
  // the function throws. This ends the test with a message instead of handing out a reference to
  // nothing. The block still belongs to the page.
  TElement& text = *Page.Element(Id).E_(0);
  if (!text.IsText() || text.LineBlocks.Count() == 0)
    throw std::runtime_error("no text block in " + Utf8(Id));
  return *text.LineBlocks.GetBlock(0);
}

TEST(SvgText, AnchorsBaselinesAndTspans) {
  TSvgPage page;
  page.Load(
      u"<svg width=\"300\" height=\"200\" font-family=\"Liberation Sans\" font-size=\"16\" "
      u"style=\"display:block\"><text id=start x=\"10\" y=\"20\" fill=\"#00ff00\">abcd</text>"
      u"<text id=middle x=\"100\" y=\"50\" text-anchor=\"middle\">abcd</text>"
      u"<text id=end x=\"200\" y=\"50\" text-anchor=\"end\">abcd</text>"
      u"<text x=\"10\" y=\"100\">ab<tspan id=moved x=\"50\" y=\"150\">cd</tspan><tspan id=shifted "
      u"dx=\"5\" dy=\"-10\">ef</tspan></text></svg>");
  page.Paint();
  const THtLineBlock& start = FirstBlockOf(page, u"start");
  EXPECT_FLOAT_EQ(start.Left, 10);
  // More than half the font size of 16. With an ascent of 0 the baseline check below would also
  // pass for text hung from y by its top.
  EXPECT_GT(start.Ascent, 8);
  EXPECT_NEAR(start.Top + start.Ascent, 20, 0.5) << "y is the baseline";
  const THtLineBlock& middle = FirstBlockOf(page, u"middle");
  // The middle of the block, not its left edge, has to land on x = 100; for the "end" anchor below
  // it is the right edge, Left + Width, that lands on 200.
  EXPECT_NEAR(middle.Left + middle.Width / 2, 100, 0.5);
  const THtLineBlock& end = FirstBlockOf(page, u"end");
  EXPECT_NEAR(end.Left + end.Width, 200, 0.5);
  // A tspan's x and y place its text; dx and dy shift what follows from there.
  const THtLineBlock& moved = FirstBlockOf(page, u"moved");
  EXPECT_FLOAT_EQ(moved.Left, 50);
  EXPECT_NEAR(moved.Top + moved.Ascent, 150, 0.5);
  const THtLineBlock& shifted = FirstBlockOf(page, u"shifted");
  // The shifted tspan has no x or y of its own, so it goes on from where "cd" ends plus dx = 5,
  // and its baseline is 150 - 10 = 140.
  EXPECT_NEAR(shifted.Left, moved.Left + moved.Width + 5, 0.5);
  EXPECT_NEAR(shifted.Top + shifted.Ascent, 140, 0.5);

  // Drawn in its fill above the baseline, nothing below the descent.
  bool inked = false;
  // Looks along the row 4 pixels above the baseline of 20, across the width of the text. One fully
  // green pixel is enough, since glyph edges are blended and the exact shapes depend on the font.
  for (int x = 10; x < 10 + static_cast<int>(start.Width); ++x)
    inked = inked || page.Green(x, 16);
  EXPECT_TRUE(inked);
  EXPECT_FALSE(page.Green(20, 30));
  auto& text = page.Element(u"middle");
  EXPECT_TRUE(text.HitTest(100, 45, false, false));
  // The text spans 100 - Width / 2 to 100 + Width / 2, so this point is half a width past its
  // right end.
  EXPECT_FALSE(text.HitTest(100 + middle.Width, 45, false, false));
  EXPECT_TRUE(text.HitTest(100, 45, false, true)) << "text answers also outside a clip";
}

// ---- Gradients.

TEST(SvgGradients, LinearGeometry) {
  struct TCase {
    const char16_t* Attributes;
    rtl::TRectF Rect;
    // Degrees clockwise with 0 pointing up: left to right is 90, top to bottom 180, right to left
    // 270. The diagonal over 100 by 50 is atan2(50, 100), about 26.57, plus 90, so about 116.57.
    float Angle;
  };
  // The rect's bounds are (10, 10, 110, 60).
  const TCase cases[] = {
      {u"x1=\"0\" x2=\"1\" y1=\"0\" y2=\"0\"", {10, 10, 110, 60}, 90},
      {u"x1=\"0%\" x2=\"100%\"", {10, 10, 110, 60}, 90},
      {u"x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"", {10, 10, 110, 60}, 180},
      {u"x1=\"1\" x2=\"0\"", {10, 10, 110, 60}, 270},
      {u"x1=\"0.25\" x2=\"0.75\"", {35, 10, 85, 60}, 90},
      // No coordinates: diagonally across the bounds.
      {u"", {10, 10, 110, 60}, static_cast<float>(std::atan2(50.0, 100.0) * 180 / M_PI + 90)},
      {u"gradientUnits=\"userSpaceOnUse\" x1=\"0\" x2=\"50\"", {0, 10, 50, 60}, 90},
      // A percentage in user space is of the root's viewBox width.
      {u"gradientUnits=\"userSpaceOnUse\" x1=\"0\" x2=\"50%\"", {0, 10, 100, 60}, 90},
  };
  // The viewBox of 200 by 100 on an svg of 400 by 200 doubles the scale, yet the expected
  // rectangles stay in user units. Offsets from 0.25 to 0.75 across bounds that start at 10 and
  // are 100 wide give 35 to 85. In user space 50% is half of the viewBox's 200, so 100, and not
  // half of the 400 pixels.
  for (const TCase& c : cases) {
    TSvgPage page;
    page.Load(u"<svg width=\"400\" height=\"200\" viewBox=\"0 0 200 100\"><linearGradient id=g " +
              String(c.Attributes) +
              u"><stop offset=\"0\" stop-color=\"red\"/></linearGradient><rect id=r x=\"10\" y=\"10\" "
              u"width=\"100\" height=\"50\" fill=\"url(#g)\"/></svg>");
    page.Paint();
    // Despite its name the method also makes the brush for a linear gradient, as the check of Kind
    // below shows. The caller owns the result.
    const std::unique_ptr<THtBrush> brush = page.Element<TSVGRectElement>(u"r").CreateRadialBrush();
    ASSERT_TRUE(brush) << Utf8(c.Attributes);
    EXPECT_EQ(brush->Kind, hbGradient);
    EXPECT_NEAR(brush->Angle, c.Angle, 1e-3) << Utf8(c.Attributes);
    EXPECT_FLOAT_EQ(brush->GradientRect.Left, c.Rect.Left) << Utf8(c.Attributes);
    EXPECT_FLOAT_EQ(brush->GradientRect.Top, c.Rect.Top) << Utf8(c.Attributes);
    EXPECT_FLOAT_EQ(brush->GradientRect.Right, c.Rect.Right) << Utf8(c.Attributes);
    EXPECT_FLOAT_EQ(brush->GradientRect.Bottom, c.Rect.Bottom) << Utf8(c.Attributes);
  }
}

TEST(SvgGradients, StopsTheirPlacesAndColours) {
  TSvgPage page;
  page.Load(
      u"<svg width=\"200\" height=\"200\"><linearGradient id=g>"
      u"<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"50%\" stop-color=\"#00ff00\" "
      u"stop-opacity=\".5\"/><stop offset=\"0.5\" stop-color=\"#0000ff\"/><stop stop-color=\"#ffffff\"/>"
      u"</linearGradient>"
      u"<linearGradient id=h xlink:href=\"#g\"><stop offset=\"1\" stop-color=\"black\"/></linearGradient>"
      u"<linearGradient id=self href=\"#self\"><stop offset=\"1\" stop-color=\"black\"/></linearGradient>"
      u"<rect id=own width=\"10\" height=\"10\" fill=\"url(#g)\" fill-opacity=\".5\"/>"
      u"<rect id=named width=\"10\" height=\"10\" fill=\"url(#h)\"/>"
      u"<rect id=looped width=\"10\" height=\"10\" fill=\"url(#self)\"/>"
      u"<rect id=missing width=\"10\" height=\"10\" fill=\"url(#none)\"/></svg>");
  page.Paint();
  // A null result means that the fill names no gradient, as the last check of this test expects
  // for the rect "missing".
  const auto brushOf = [&page](const char16_t* Id) {
    return page.Element<TSVGRectElement>(Id).CreateRadialBrush();
  };
  const std::unique_ptr<THtBrush> own = brushOf(u"own");
  ASSERT_TRUE(own);
  // A stop without offset sits at 0 with its own colour; the brush appends a stop at 1.
  EXPECT_EQ(own->GradientPositions, (std::vector<float>{0, 0.5f, 0.5f, 0, 1}));
  // The alpha is stop-opacity times the rect's fill-opacity: 0.5 alone gives 0x80, and 0.5 * 0.5 =
  // 0.25 gives 0x40 for the green stop. The stop appended at 1 repeats the last colour. Positions
  // are kept as written and need not ascend: here a 0 follows 0.5.
  EXPECT_EQ(own->GradientColors,
            (std::vector<uint32_t>{0x80FF0000, 0x4000FF00, 0x800000FF, 0x80FFFFFF, 0x80FFFFFF}));
  const std::unique_ptr<THtBrush> named = brushOf(u"named");
  ASSERT_TRUE(named);
  // The gradient "h" has a black stop of its own, but the red one it borrows through its href
  // comes first.
  EXPECT_EQ(named->GradientColors.front(), 0xFFFF0000u) << "the stops of the gradient href names";
  const std::unique_ptr<THtBrush> looped = brushOf(u"looped");
  ASSERT_TRUE(looped);
  // A gradient whose href leads back to itself falls back on its own stops, here opaque black.
  EXPECT_EQ(looped->GradientColors.front(), 0xFF000000u);
  EXPECT_FALSE(brushOf(u"missing"));
}

TEST(SvgGradients, RadialGeometryAndTransform) {
  TSvgPage page;
  page.Load(
      u"<svg width=\"200\" height=\"200\"><radialGradient id=g cx=\"50%\" cy=\"0.5\" r=\"50%\" fx=\"10px\" "
      u"gradientTransform=\"translate(100,0) scale(2)\"><stop offset=\"0\" stop-color=\"red\"/>"
      u"</radialGradient>"
      u"<radialGradient id=u gradientUnits=\"userSpaceOnUse\" cx=\"20\" cy=\"30\" r=\"40\"></radialGradient>"
      u"<rect id=r x=\"10\" y=\"20\" width=\"100\" height=\"50\" fill=\"url(#g)\"/>"
      u"<rect id=s x=\"10\" y=\"20\" width=\"100\" height=\"50\" fill=\"url(#u)\"/></svg>");
  page.Paint();
  const std::unique_ptr<THtBrush> brush = page.Element<TSVGRectElement>(u"r").CreateRadialBrush();
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->Kind, hbRadial);
  // The rect's bounds are (10, 20, 110, 70). So cx is 10 + 50% of 100 = 60, cy is 20 + 0.5 * 50 =
  // 45, the radius is half of the width, and fx is 10 + 10 = 20.
  EXPECT_FLOAT_EQ(brush->CX, 60);
  EXPECT_FLOAT_EQ(brush->CY, 45);
  EXPECT_FLOAT_EQ(brush->Radius, 50);
  EXPECT_FLOAT_EQ(brush->FX, 20) << "a length in pixels from the left";
  EXPECT_FLOAT_EQ(brush->FY, 45) << "fy follows cy";
  ASSERT_TRUE(brush->Matrix);
  // The list's last item applies first: scaled, then moved.
  EXPECT_EQ(brush->Matrix->TransformPoint({10, 10}), (rtl::TPointF{120, 20}));
  const std::unique_ptr<THtBrush> user = page.Element<TSVGRectElement>(u"s").CreateRadialBrush();
  ASSERT_TRUE(user);
  // In user space the numbers are taken as they stand, without the rect's offset of (10, 20). This
  // gradient has no stops and still yields a brush; without a gradientTransform its Matrix stays
  // null.
  EXPECT_FLOAT_EQ(user->CX, 20);
  EXPECT_FLOAT_EQ(user->CY, 30);
  EXPECT_FLOAT_EQ(user->Radius, 40);
  EXPECT_FALSE(user->Matrix);
}

// ---- Pixels.

TEST(SvgShapePixels, ShapesFillAndStrokeWhereTheySay) {
  TSvgPage page;
  page.Load(
      u"<svg width=\"300\" height=\"100\" style=\"display:block\">"
      u"<rect x=\"10\" y=\"10\" width=\"40\" height=\"30\" fill=\"#00ff00\"/>"
      u"<circle cx=\"100\" cy=\"30\" r=\"20\" fill=\"#00ff00\"/>"
      u"<polygon points=\"150,10 190,10 190,50\" fill=\"#00ff00\"/>"
      u"<polyline points=\"200,10 240,10 240,50\" fill=\"none\" stroke=\"#00ff00\" stroke-width=\"4\"/>"
      u"<line x1=\"250\" y1=\"10\" x2=\"290\" y2=\"10\" stroke=\"#00ff00\" stroke-width=\"4\"/></svg>");
  page.Paint();
  page.ExpectGreenBox(10, 10, 50, 40);
  EXPECT_TRUE(page.Green(100, 30));
  // The point is (16, 16) away from the centre, about 22.6, so outside the radius of 20 but within
  // the box from (80, 10) to (120, 50).
  EXPECT_FALSE(page.Green(84, 14)) << "outside the circle, inside its box";
  EXPECT_TRUE(page.Green(185, 20));
  EXPECT_FALSE(page.Green(155, 40)) << "the other side of the polygon's diagonal";
  EXPECT_TRUE(page.Green(220, 10));
  EXPECT_TRUE(page.Green(240, 30));
  // This point lies exactly on the line from the last point (240, 50) back to the first (200, 10).
  // A polyline closed by mistake would paint its stroke here.
  EXPECT_FALSE(page.Green(220, 30)) << "a polyline stays open";
  EXPECT_TRUE(page.Green(270, 10));
  // The stroke of 4 around y = 10 covers 8 to 12, so row 16 must stay clear.
  EXPECT_FALSE(page.Green(270, 16));
}

// librsvg's drawing of the SVG file at Path; null without rsvg-convert.
std::unique_ptr<gfx::TBitmap32> LibrsvgDrawing(const std::filesystem::path& Path) {
  // Asks the shell whether the tool exists. The callers treat null as a reason to skip, so these
  // comparisons run only on machines that have it.
  if (std::system("command -v rsvg-convert > /dev/null") != 0) return nullptr;
  // The process id and the file's stem go into the name so that test runs side by side, and
  // different files in one run, do not overwrite each other's output.
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() /
      ("vexo-svg-shapes-" + std::to_string(::getpid()) + "-" + Path.stem().string() + ".png");
  const std::string command = "rsvg-convert -o '" + png.string() + "' '" + Path.string() + "'";
  // A conversion that fails gives null too. The picture is read into memory here, so the file can
  // be removed below on either outcome.
  std::unique_ptr<gfx::TBitmap32> drawing =
      std::system(command.c_str()) == 0 ? ReadPng(png.string()) : nullptr;
  std::filesystem::remove(png);
  return drawing;
}

// The SVG file at Path as an image drawn by HtDrawSvgImage, played onto a bitmap of its size.
std::unique_ptr<gfx::TBitmap32> OurDrawing(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  // Starts from an image without data; HtDrawSvgImage then records the drawing into it. Width and
  // Height are read only after that call, as the bitmap takes its size from them.
  const rtl::TRefPtr<THtImage> image = THtImage::StaticClass().Create(rtl::TBytes());
  HtDrawSvgImage(*image, rtl::TBytes(std::istreambuf_iterator<char>(in), {}));
  auto target = std::make_unique<gfx::TBitmap32>(image->Width, image->Height);
  // The canvas paints into the bitmap that target owns. Being declared later it is destroyed
  // first, while the bitmap is still alive in the returned pointer.
  const std::unique_ptr<THtCanvas> canvas(THtCanvasGP::StaticClass().CreateFromCanvas(target.get()));
  const rtl::TRect all{0, 0, image->Width, image->Height};
  canvas->BeginScene(all, all, 0, 0, 1);
  canvas->DrawImage(
      *image, rtl::TRectF{0, 0, static_cast<float>(image->Width), static_cast<float>(image->Height)}, 1);
  canvas->EndScene();
  return target;
}

std::filesystem::path SvgFixture(const char* Name) {
  return std::filesystem::path(vexo::tests::FixturesDir()) / "view" / "svg" / Name;
}

// Each channel of our pixel at (X, Y) within 8 of librsvg's.
void ExpectChannelsNear(const gfx::TBitmap32& Ours, const gfx::TBitmap32& Theirs, int32_t X, int32_t Y) {
  const uint32_t ours = Ours.Pixel(X, Y), theirs = Theirs.Pixel(X, Y);
  // Shift 24 is the top byte, which Green() masks off; here it is compared as well, so a pixel
  // with the right colour but the wrong alpha fails.
  for (const int shift : {24, 16, 8, 0})
    EXPECT_NEAR(static_cast<int>(ours >> shift & 0xFF), static_cast<int>(theirs >> shift & 0xFF), 8)
        << "at " << X << "," << Y << " channel " << shift << std::hex << " ours " << ours << " librsvg "
        << theirs;
}

// The pixels of a horizontal gradient over a 200-pixel box against librsvg's rendering of the
// same file: within 8 per channel at 5, 50 and 95 %.
TEST(SvgShapePixels, AHorizontalGradientAsLibrsvgDrawsIt) {
  // One string serves both sides: it is decoded into the page and written to the file for
  // rsvg-convert, so the two renderings cannot drift apart in their markup.
  const char* const svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"20\"><defs><linearGradient id=\"g\" "
      "x1=\"0\" x2=\"1\" y1=\"0\" y2=\"0\"><stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"100%\" "
      "stop-color=\"#0000ff\"/></linearGradient></defs><rect width=\"200\" height=\"20\" "
      "fill=\"url(#g)\"/></svg>";
  TSvgPage page;
  // A line height of 0 keeps the spacing of a text line from pushing the inline svg down, so that
  // row 10 is the same row in both pictures.
  page.Load(u"<div style=\"line-height:0\">" + rtl::UTF8Decode(svg) + u"</div>");
  page.Paint(200, 20);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vexo-svg-shapes-" + std::to_string(::getpid()) + ".svg");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before rsvg-convert reads it.
  std::ofstream(file) << svg;
  const std::unique_ptr<gfx::TBitmap32> reference = LibrsvgDrawing(file);
  // Removed before the check for a skip, so that a skipped test leaves no file behind either.
  std::filesystem::remove(file);
  if (!reference) GTEST_SKIP() << "rsvg-convert is not installed";
  for (const int x : {10, 100, 190})
    ExpectChannelsNear(*page.Target, *reference, x, 10);
}

// SVG files drawn as images, against librsvg's drawing of the same files.
TEST(SvgFilePixels, GradientsAsLibrsvgDrawsThem) {
  // Our drawing is made before the check for the tool, so the file is at least parsed and drawn on
  // machines without rsvg-convert.
  const std::unique_ptr<gfx::TBitmap32> ours = OurDrawing(SvgFixture("gradients.svg"));
  const std::unique_ptr<gfx::TBitmap32> theirs = LibrsvgDrawing(SvgFixture("gradients.svg"));
  if (!theirs) GTEST_SKIP() << "rsvg-convert is not installed";
  // An assertion, because the pixel reads below use the same coordinates in both bitmaps and mean
  // something only if the sizes agree.
  ASSERT_EQ(std::make_pair(ours->Width(), ours->Height()), std::make_pair(theirs->Width(), theirs->Height()));
  // Rows: stops at 0 and 100 %; three stops in percentages; user space; stops borrowed through
  // xlink:href, the direction its own; a radial gradient's middle row.
  for (const int32_t y : {15, 55, 95, 125, 230}) {
    SCOPED_TRACE(y);
    for (const int32_t x : {10, 100, 190})
      ExpectChannelsNear(*ours, *theirs, x, y);
  }
}

TEST(SvgFilePixels, ShapesAsLibrsvgDrawsThem) {
  const std::unique_ptr<gfx::TBitmap32> ours = OurDrawing(SvgFixture("shapes.svg"));
  const std::unique_ptr<gfx::TBitmap32> theirs = LibrsvgDrawing(SvgFixture("shapes.svg"));
  if (!theirs) GTEST_SKIP() << "rsvg-convert is not installed";
  ASSERT_EQ(std::make_pair(ours->Width(), ours->Height()), std::make_pair(theirs->Width(), theirs->Height()));
  // Antialiased edges may differ by a pixel; the pages' measure allows for that.
  const int32_t mismatched = MismatchedPixels(*ours, *theirs);
  // Dividing by 200 allows one pixel in 200: a drawing of 200 by 100 may differ in 100 pixels.
  EXPECT_LE(mismatched, ours->Width() * ours->Height() / 200) << "more than 0.5 % of the pixels differ";
}

// ---- Images.

TEST(SvgShapeImages, AnImageKeepsItsRatioWhereOneSideIsAuto) {
  TReplacedDocument doc;
  // The picture is twice as wide as it is high, so a width of 100 gives a height of 50 and a
  // height of 25 gives a width of 50. The key is the decoded name, which "pic%2Epng" has to become
  // before it is looked up.
  doc.Images["pic.png"] = SolidPng(200, 100, 0x00FF00);
  doc.Load(
      u"<svg width=\"300\" height=\"200\"><image id=w x=\"10\" y=\"20\" width=\"100\" "
      u"xlink:href=\"pic%2Epng\"/>"
      u"<image id=h src=\"pic.png\" height=\"25\"/><image id=gone src=\"nothing.png\"/></svg>");
  const std::string log = doc.Paint();
  auto& wide = doc.Element<TSVGImageElement>(u"w");
  EXPECT_EQ(Utf8(wide.Url), "pic.png") << "xlink:href is URL-decoded";
  EXPECT_EQ(wide.ContentWidth, 100);
  EXPECT_EQ(wide.ContentHeight, 50);
  EXPECT_EQ(doc.Element<TSVGImageElement>(u"h").ContentWidth, 50);
  EXPECT_TRUE(doc.Element<TSVGImageElement>(u"gone").Url.empty()) << "a URL with no image is cleared";
  // Counts how often Text occurs in the log, moving on by one character after each find.
  const auto count = [&log](const std::string& Text) {
    size_t n = 0;
    for (size_t at = log.find(Text); at != std::string::npos; at = log.find(Text, at + 1))
      ++n;
    return n;
  };
  // The log holds edges, not sizes: 10 + 100 = 110 and 20 + 50 = 70.
  EXPECT_EQ(count("DrawImage 10.0000 20.0000 110.0000 70.0000"), 1u) << log;
  EXPECT_EQ(count("DrawImage"), 2u) << "each loaded image is drawn once: " << log;
  EXPECT_TRUE(wide.HitTest(50, 40, false, false));
  // Five pixels below the bottom edge at 70, so the derived height counts in hit tests as well.
  EXPECT_FALSE(wide.HitTest(50, 75, false, false));
  // A new URL drops the image held.
  wide.SetAttribute(u"src", u"other.png");
  EXPECT_FALSE(wide.HI);
}

// ---- Hostile geometry: each paints and ends.

TEST(SvgShapeHostile, HugeAndBrokenGeometry) {
  // A million points, all at y = 50. The integer division by 4000 keeps x between 0 and 249, each
  // value 4000 times in a row, so most segments have no length.
  String points;
  for (int i = 0; i < 1000000; ++i)
    points += rtl::IntToStr(i / 4000) + u",50 ";
  TSvgPage page;
  page.Load(
      u"<svg width=\"300\" height=\"100\"><polyline id=long fill=\"none\" stroke=\"red\" points=\"" + points +
      u"\"/><rect x=\"nan\" y=\"1e30\" width=\"1e30\" height=\"nan\" stroke-width=\"1e9\" stroke=\"red\"/>"
      u"<circle cx=\"1e30\" cy=\"nan\" r=\"1e30\" stroke=\"red\" stroke-width=\"1e9\"/>"
      u"<line x1=\"nan\" x2=\"1e30\" stroke=\"red\" stroke-width=\"1e9\"/>"
      u"<path d=\"M nan 0 L 1e30 1e30 z\" stroke-width=\"1e9\" stroke=\"red\"/></svg>");
  page.Paint();
  EXPECT_TRUE(page.Element<TSVGPathElement>(u"long").BasePath);
  // The point (10, 50) lies right on the polyline, so this miss is the rule for unfilled paths and
  // not a matter of distance.
  EXPECT_FALSE(page.Element(u"long").HitTest(10, 50, false, false)) << "an outline is never hit";
  const TElement& root = *page.Element(u"long").Parent();
  // The answers are ignored: what counts is that each child returns for points at 1e30 and at nan,
  // whatever its own geometry holds.
  for (int32_t i = 0; i < root.Count(); ++i)
    for (const float at : {0.0f, 50.0f, 1e30f, std::nanf("")})
      root.E_(i)->HitTest(at, at, false, false);
}

// Gradients that name themselves or each other through href, or whose geometry is no number,
// paint and end; one that names itself keeps its own stops.
TEST(SvgShapeHostile, GradientsReferringToThemselves) {
  TSvgPage page;
  page.Load(
      u"<svg width=\"300\" height=\"100\" style=\"display:block\">"
      u"<linearGradient id=self xlink:href=\"#self\"><stop offset=\"0\" stop-color=\"#00ff00\"/>"
      u"<stop offset=\"1\" stop-color=\"#00ff00\"/></linearGradient>"
      u"<linearGradient id=a href=\"#b\"/><radialGradient id=b href=\"#a\" r=\"1e30\" cx=\"nan\"/>"
      u"<linearGradient id=broken x1=\"nan\" x2=\"1e30\" y2=\"-1e30\" gradientTransform=\"scale(1e30)\">"
      u"<stop offset=\"1e30px\" stop-color=\"red\"/><stop offset=\"nan\" stop-color=\"blue\"/>"
      u"</linearGradient>"
      u"<rect x=\"10\" y=\"10\" width=\"40\" height=\"40\" fill=\"url(#self)\"/>"
      u"<rect x=\"60\" y=\"10\" width=\"40\" height=\"40\" fill=\"url(#a)\"/>"
      u"<circle cx=\"150\" cy=\"30\" r=\"20\" fill=\"url(#b)\"/>"
      u"<path d=\"M200 10 h40 v40 z\" fill=\"url(#broken)\"/></svg>");
  page.Paint();
  // Both stops of the gradient are the same green, so the box is one flat colour wherever the
  // stops end up. The other shapes have no expected pixels; for them it is enough that Paint
  // returns.
  page.ExpectGreenBox(10, 10, 50, 50);
}

}  // namespace
}  // namespace vexo::tests
