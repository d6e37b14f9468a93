// Hover restyles that change only how boxes paint: no new layout, and a repaint of the part of the
// view the changed boxes cover, which must hold every pixel the change touched. Changes that may
// move boxes lay out again and repaint the whole view.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 120;

// Boxes 10 px from the left, 40 px wide: #a at the top, #b under it at y 40..60, #c under that.
String Page(const String& HoverRule) {
  return u"<style>body { margin: 0 } div { width: 40px; height: 20px; margin: 10px; border: 1px solid gray }"
         u" #b:hover { " +
         HoverRule + u" }</style><div id=a>a</div><div id=b>b</div><div id=c>c</div>";
}

// A page painted into Shown; the host answers each repaint by painting the area the document names
// (all of the view when it names none) into Shown again.
class THoverHost {
 public:
  explicit THoverHost(const String& Html) : Shown(kWidth, kHeight) {
    InitializeView();
    Doc.SetInnerHTML(Html);
    Doc.CalcSize(kWidth, 0);
    Draw(Shown, kView);
    Doc.OnRepaint = [this](rtl::TObject*) {
      Areas.push_back(Doc.RepaintArea());
      Draw(Shown, Doc.RepaintArea().value_or(kView));
    };
  }

  void Move(int32_t X, int32_t Y) { Doc.OnMouseMove(X, Y, {}); }

  // The pixels of Shown that differ from the whole view painted afresh.
  int32_t StalePixels() {
    gfx::TBitmap32 fresh(kWidth, kHeight);
    Draw(fresh, kView);
    int32_t stale = 0;
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        stale += Shown.Pixel(x, y) != fresh.Pixel(x, y);
    return stale;
  }

  static constexpr rtl::TRect kView{0, 0, kWidth, kHeight};
  THtDocument Doc;
  gfx::TBitmap32 Shown;
  std::vector<std::optional<rtl::TRect>> Areas;

 private:
  void Draw(gfx::TBitmap32& Target, const rtl::TRect& Clip) {
    gfx::Fill(Target, Clip, 0xFFFFFFFF);
    Doc.Draw(&Target, kView, Clip, 0, 0);
    Doc.DestCanvas = nullptr;
  }
};

bool Inside(const rtl::TRect& Inner, const rtl::TRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

// A move to (X, Y) that needs no layout: one repaint, which leaves nothing stale. The area it
// named; none when the whole view was repainted.
std::optional<rtl::TRect> MoveKeepingTheBoxes(THoverHost& Host, int32_t X, int32_t Y) {
  const int32_t layouts = Host.Doc.LayoutCount;
  Host.Move(X, Y);
  EXPECT_EQ(Host.Doc.LayoutCount, layouts);
  EXPECT_EQ(Host.StalePixels(), 0);
  EXPECT_EQ(Host.Areas.size(), 1u);
  return Host.Areas.empty() ? std::nullopt : Host.Areas[0];
}

// #b's border box, in the view's pixels.
constexpr rtl::TRect kBoxB{10, 40, 52, 62};

TEST(HoverRepaint, AColourHoverKeepsTheBoxesAndRepaintsTheElementsRectangle) {
  THoverHost host(Page(u"background-color: red; color: white"));
  TElement* b = host.Doc.GetElementbyId(u"b");
  const rtl::TRectF boxBefore = b->BorderRect;
  const int32_t layouts = host.Doc.LayoutCount;

  host.Move(20, 50);

  EXPECT_EQ(host.Doc.LayoutCount, layouts);
  EXPECT_EQ(host.Doc.GetElementbyId(u"b"), b);
  EXPECT_EQ(b->BorderRect, boxBefore);
  ASSERT_EQ(host.Areas.size(), 1u);
  ASSERT_TRUE(host.Areas[0]);
  const rtl::TRect area = *host.Areas[0];
  EXPECT_TRUE(Inside(kBoxB, area));
  // Not #a, whose box ends 10 px above, nor much more than #b.
  EXPECT_GT(area.Top, 30);
  EXPECT_LT(area.Bottom - area.Top, 40);
  EXPECT_EQ(host.StalePixels(), 0);
  EXPECT_EQ(host.Shown.Pixel(30, 45), 0xFFFF0000u);
}

TEST(HoverRepaint, APressThatChangesAColourKeepsTheBoxesToo) {
  String page = Page(u"");
  page.insert(page.find(u"</style>"), u" #b:active { background-color: red }");
  THoverHost host(page);
  host.Move(20, 50);
  host.Areas.clear();
  const int32_t layouts = host.Doc.LayoutCount;

  host.Doc.OnMouseDown(20, 50, true, {rtl::ssLeft});

  EXPECT_EQ(host.Doc.LayoutCount, layouts);
  ASSERT_FALSE(host.Areas.empty());
  ASSERT_TRUE(host.Areas.back());
  EXPECT_TRUE(Inside(kBoxB, *host.Areas.back()));
  EXPECT_EQ(host.StalePixels(), 0);
  EXPECT_EQ(host.Shown.Pixel(30, 45), 0xFFFF0000u);
}

// The table, its rows and its cells correct their computed styles (cell padding, border and width
// attributes); a restyle that changes none of the sources must not read those as layout changes.
TEST(HoverRepaint, AColourHoverOverATableKeepsTheBoxes) {
  THoverHost host(
      u"<style>body { margin: 0 } #b:hover { background-color: red }</style><div id=b><table border=2 "
      u"width=0 cellpadding=3><tr><td>x</td><td style='padding: 4px'>y</td></tr></table></div>");
  MoveKeepingTheBoxes(host, 5, 5);
}

TEST(HoverRepaint, AHoverThatChangesAWidthLaysOutAndRepaintsEverything) {
  THoverHost host(Page(u"width: 80px"));
  const int32_t layouts = host.Doc.LayoutCount;

  host.Move(20, 50);

  EXPECT_GT(host.Doc.LayoutCount, layouts);
  EXPECT_EQ(host.Doc.GetElementbyId(u"b")->BorderRect.Right, 92);
  ASSERT_EQ(host.Areas.size(), 1u);
  EXPECT_FALSE(host.Areas[0]);
}

struct TPropertyKind {
  const char16_t* Rule;
  bool LaysOut;
};

class HoverPropertyKinds : public ::testing::TestWithParam<TPropertyKind> {};

// In and out again: each repaint, partial or whole, leaves no pixel as it was before the change;
// only what may move a box lays out.
TEST_P(HoverPropertyKinds, OnlyWhatMayMoveABoxLaysOutAndTheRepaintCoversTheChange) {
  THoverHost host(Page(GetParam().Rule));
  const int32_t layouts = host.Doc.LayoutCount;

  host.Move(20, 50);
  EXPECT_EQ(host.Doc.LayoutCount > layouts, GetParam().LaysOut);
  EXPECT_EQ(host.StalePixels(), 0);
  host.Move(150, 110);
  EXPECT_EQ(host.StalePixels(), 0);

  ASSERT_EQ(host.Areas.size(), 2u);
  if (!GetParam().LaysOut)
    for (const std::optional<rtl::TRect>& area : host.Areas) {
      ASSERT_TRUE(area);
      EXPECT_TRUE(Inside(kBoxB, *area));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HoverPropertyKinds,
    ::testing::Values(TPropertyKind{u"color: red", false},
                      TPropertyKind{u"background: linear-gradient(red, blue)", false},
                      TPropertyKind{u"border-color: orange", false},
                      TPropertyKind{u"box-shadow: 4px 4px 6px black", false},
                      TPropertyKind{u"outline: 6px solid blue; outline-offset: 3px", false},
                      TPropertyKind{u"text-decoration-color: red", false},
                      TPropertyKind{u"cursor: pointer", false}, TPropertyKind{u"visibility: hidden", false},
                      TPropertyKind{u"z-index: 2; border-color: orange; box-shadow: 0 0 2px orange", false},
                      TPropertyKind{u"border-width: 4px", true}, TPropertyKind{u"border-style: none", true},
                      TPropertyKind{u"padding-left: 6px", true}, TPropertyKind{u"font-size: 30px", true},
                      TPropertyKind{u"display: none", true}, TPropertyKind{u"float: right", true}));

// A relatively positioned #b holding the inline box #in, and Inner after it.
String RelativePage(const String& HoverRule, const String& Inner) {
  return u"<style>body { margin: 0 } div { width: 40px; height: 20px; margin: 10px; border: 1px solid gray }"
         u" #b { position: relative } #b:hover { " +
         HoverRule + u" }</style><div id=a>a</div><div id=b>b<i id=in>i</i>" + Inner +
         u"</div><div id=c>c</div>";
}

// The border boxes of the page's elements, in document coordinates.
std::vector<rtl::TRectF> PlacedBoxes(THtDocument& Doc) {
  std::vector<rtl::TRectF> boxes;
  for (const char16_t* id : {u"a", u"b", u"in", u"c"}) {
    const TElement& E = *Doc.GetElementbyId(id);
    rtl::TRectF box = E.BorderRect;
    box = {box.Left + E.GetRealLeft(), box.Top + E.GetRealTop(), box.Right + E.GetRealLeft(),
           box.Bottom + E.GetRealTop()};
    boxes.push_back(box);
  }
  return boxes;
}

// A hover that changes only the offsets of a relatively positioned box moves the box and its
// content alone, to where a layout puts them, and repaints where it stood and where it stands.
TEST(HoverRepaint, AnOffsetHoverMovesARelativeBoxAloneToWhereALayoutPutsIt) {
  const struct {
    const char* Name;
    const char16_t* Rule;
    const char16_t* Inner;
    bool LaysOut;
  } cases[] = {
      {"left and top", u"left: 20px; top: 5px", u"", false},
      {"right and bottom, a percentage", u"right: 5%; bottom: 3px", u"", false},
      {"an offset and a colour", u"left: 12px; background: red", u"", false},
      {"an offset and a width", u"left: 12px; width: 60px", u"", true},
      {"an absolute box inside", u"left: 20px", u"<div style='position:absolute;left:50px'>x</div>", false},
      {"a float inside", u"left: 20px", u"<span style='float:right'>f</span>", false},
      {"a fixed box inside", u"left: 20px", u"<div style='position:fixed;left:50px'>x</div>", false},
  };
  for (const auto& c : cases) {
    THoverHost host(RelativePage(c.Rule, c.Inner));
    const int32_t layouts = host.Doc.LayoutCount;
    host.Move(20, 50);
    EXPECT_EQ(host.Doc.LayoutCount > layouts, c.LaysOut) << c.Name;
    EXPECT_EQ(host.StalePixels(), 0) << c.Name;
    const std::vector<rtl::TRectF> moved = PlacedBoxes(host.Doc);
    host.Doc.CalcSize(kWidth, 0);
    EXPECT_EQ(PlacedBoxes(host.Doc), moved) << c.Name;
    host.Move(150, 110);
    EXPECT_EQ(host.StalePixels(), 0) << c.Name;
  }
}

// A box whose rectangle the document cannot bound alone (it is transformed) keeps its layout but
// repaints the whole view.
TEST(HoverRepaint, ATransformedBoxRepaintsTheWholeView) {
  THoverHost host(
      u"<style>body { margin: 0 } div { width: 40px; height: 20px; margin: 10px }"
      u" #b { transform: rotate(30deg) } #b:hover { background: red }</style>"
      u"<div id=a></div><div id=b></div>");
  EXPECT_FALSE(MoveKeepingTheBoxes(host, 30, 50));
}

}  // namespace
}  // namespace vexo::tests
