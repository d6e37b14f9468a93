// Hit tests on laid-out, painted pages of fixed-size boxes: the line rectangles of elements, where a
// point falls on a box, which elements a point hits through clipping, hiding and dragging, and
// whether boxes are in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_page.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/input/hit_test.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"

namespace vexo {
namespace {

using tests::TInputPage;

// A box whose margin box spans 10 to 130 x 20 to 90, its border box 15 to 125 x 25 to 85 and its
// content 20 to 120 x 30 to 80.
const String kBox =
    u"<body style='margin:0'><div id=a style='position:absolute;left:10px;top:20px;width:100px;"
    u"height:50px;margin:5px;border:2px solid black;padding:3px'></div></body>";

TEST(HitTest, AreasOfABlock) {
  const TInputPage page(kBox);
  TElement& a = page.ById(u"a");
  EXPECT_FLOAT_EQ(a.GetRealLeft() + a.OuterRect.Left, 10);
  EXPECT_FLOAT_EQ(a.GetRealTop() + a.OuterRect.Top, 20);
  EXPECT_TRUE(a.Flags.Contains(efDrawn));
  const struct {
    int32_t X, Y;
    THitTestArea Area;
  } cases[] = {
      {9, 50, htOutside},  {10, 50, htBefore}, {17, 50, htBefore},  {19, 50, htBefore},   {20, 50, htInside},
      {119, 50, htInside}, {120, 50, htAfter}, {129, 50, htAfter},  {130, 50, htOutside}, {60, 20, htBefore},
      {60, 29, htBefore},  {60, 30, htInside}, {60, 79, htInside},  {60, 80, htAfter},    {60, 89, htAfter},
      {60, 90, htOutside}, {12, 85, htAfter},  {125, 22, htBefore},
  };
  for (const auto& c : cases)
    EXPECT_EQ(int{a.HitTestEx(c.X, c.Y)}, int{c.Area}) << c.X << ", " << c.Y;
}

TEST(HitTest, LineRectanglesOfInlineElements) {
  // Two 60-pixel inline-blocks in a 100-pixel line box: the span covers one on each line.
  const TInputPage page(
      u"<body style='margin:0;font:16px Arimo'><div style='width:100px'><span id=s style='padding:4px 0'>"
      u"<i style='display:inline-block;width:60px;height:20px'></i><i id=second "
      u"style='display:inline-block;width:60px;height:20px'></i></span></div><div id=block "
      u"style='margin:3px;height:10px'></div></body>");
  TElement& s = page.ById(u"s");
  ASSERT_EQ(s.EndLine() - s.StartLine(), 1);
  const rtl::TRectF first = s.Rects(0), second = s.Rects(1);
  EXPECT_FLOAT_EQ(first.Left, 0);
  EXPECT_FLOAT_EQ(first.Right, 60);
  EXPECT_FLOAT_EQ(second.Left, 0);
  EXPECT_FLOAT_EQ(second.Right, 60);
  // Each line holds the span's font box with its paddings, the second one line further down.
  EXPECT_FLOAT_EQ(second.Bottom - second.Top, first.Bottom - first.Top);
  EXPECT_GE(second.Bottom - second.Top, 16 + 8);
  EXPECT_GE(second.Top, first.Bottom - 8);
  // A line the span has no boxes on keeps the sentinel: it contains no point.
  const rtl::TRectF none = s.Rects(5);
  EXPECT_FLOAT_EQ(none.Left, 2147483648.0f);
  EXPECT_FLOAT_EQ(none.Right, 0);
  TElement& block = page.ById(u"block");
  for (int32_t line : {0, 1, 7})
    EXPECT_EQ(block.Rects(line), block.BorderRect);
  // The span is hit on its lines only: not right of the first inline-block on the first line.
  const float y0 = s.GetRealTop() + (first.Top + first.Bottom) / 2;
  const float y1 = s.GetRealTop() + (second.Top + second.Bottom) / 2;
  EXPECT_TRUE(s.HitTest(30, y0, true, false));
  EXPECT_FALSE(s.HitTest(80, y0, true, false));
  EXPECT_TRUE(s.HitTest(30, y1, true, false));
  EXPECT_EQ(int{s.HitTestEx(30, static_cast<int32_t>(y1))}, int{htInside});
  EXPECT_EQ(int{s.HitTestEx(80, static_cast<int32_t>(y1))}, int{htOutside});
}

TEST(HitTest, AnInlineElementsMarginsLieOutsideItsLineRectangles) {
  // 20-pixel margins beside a 2-pixel border and 5-pixel paddings around 60 pixels of inline-block;
  // broken over two lines, the left margin goes with the first line and the right with the last,
  // as a browser paints the background and border.
  const char16_t* extras = u"margin:0 20px;padding:0 5px;border:2px solid";
  const TInputPage page(
      String(u"<body style='margin:0;font:16px Arimo'><div style='width:300px'><span id=one style='") +
      extras +
      u"'><i style='display:inline-block;width:60px;height:20px'></i></span></div>"
      u"<div style='width:100px'><span id=two style='" +
      extras +
      u"'>"
      u"<i style='display:inline-block;width:60px;height:20px'></i> "
      u"<i style='display:inline-block;width:60px;height:20px'></i></span></div></body>");
  const rtl::TRectF one = page.ById(u"one").Rects(0);
  EXPECT_FLOAT_EQ(one.Left, 20);
  EXPECT_FLOAT_EQ(one.Right, 20 + 7 + 60 + 7);
  TElement& two = page.ById(u"two");
  ASSERT_EQ(two.EndLine() - two.StartLine(), 1);
  EXPECT_FLOAT_EQ(two.Rects(0).Left, 20);
  EXPECT_FLOAT_EQ(two.Rects(1).Left, 0);
  EXPECT_FLOAT_EQ(two.Rects(1).Right, 60 + 7);
}

TEST(HitTest, CollapsedBordersGiveUpTheirRightAndBottom) {
  const String box =
      u"<body style='margin:0'><div id=a style='position:absolute;left:0;top:0;width:50px;"
      u"height:50px;border:4px solid black;border-collapse:";
  const TInputPage separate(box + u"separate'></div></body>");
  const TInputPage collapse(box + u"collapse'></div></body>");
  // The border box spans 0 to 58; rectangles hold their left and top edges only.
  EXPECT_TRUE(separate.ById(u"a").HitTest(57, 57, true, false));
  EXPECT_FALSE(separate.ById(u"a").HitTest(58, 30, true, false));
  EXPECT_TRUE(collapse.ById(u"a").HitTest(53, 53, true, false));
  EXPECT_FALSE(collapse.ById(u"a").HitTest(54, 30, true, false));
  EXPECT_FALSE(collapse.ById(u"a").HitTest(30, 54, true, false));
  EXPECT_TRUE(collapse.ById(u"a").HitTest(0, 0, true, false));
}

// The elements with an id that the document finds at a point, highest layer first.
std::vector<std::string> HitsAt(const TInputPage& Page, float X, float Y) {
  const rtl::TRefPtr<IHtNodeList> list = Page.Doc().ElementsFromPoint(X, Y);
  std::vector<std::string> ids;
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    const String id = static_cast<TElement*>(list->GetNode(i))->GetAttribute(u"id");
    if (!id.empty()) ids.push_back(rtl::UTF8Encode(id));
  }
  return ids;
}

TEST(HitTest, PositionedChildrenEscapeOnlyAVisibleContainer) {
  // Right of the 100-pixel "outer", at x 150 to 170: "flow" in flow (y 0 to 20), "inner" positioned
  // in "outer" (y 30 to 50), and "free" positioned in a holder that does not clip (y 60 to 80).
  const auto page = [](const String& Overflow) {
    return std::make_unique<TInputPage>(
        u"<body style='margin:0'><div id=outer style='position:relative;width:100px;height:100px;"
        u"overflow:" +
        Overflow +
        u"'><div id=flow style='margin-left:150px;width:20px;height:20px'></div><div id=inner "
        u"style='position:absolute;left:150px;top:30px;width:20px;height:20px'></div><div id=holder "
        u"style='position:relative'><div id=free style='position:absolute;left:150px;top:40px;"
        u"width:20px;height:20px'></div></div></div></body>");
  };
  const auto hidden = page(u"hidden"), visible = page(u"visible");
  using Ids = std::vector<std::string>;
  EXPECT_EQ(HitsAt(*hidden, 160, 10), Ids{});
  EXPECT_EQ(HitsAt(*hidden, 160, 40), Ids{});
  EXPECT_EQ(HitsAt(*hidden, 160, 70), Ids{"free"});
  EXPECT_EQ(HitsAt(*hidden, 50, 10), Ids{"outer"});
  EXPECT_EQ(HitsAt(*visible, 160, 10), Ids{"flow"});
  EXPECT_EQ(HitsAt(*visible, 160, 40), Ids{"inner"});
  EXPECT_EQ(HitsAt(*visible, 160, 70), Ids{"free"});
  // The press sees the clipped child the same way.
  EXPECT_EQ(hidden->Press(160, 40), hidden->Doc().Body());
  EXPECT_EQ(visible->Press(160, 40), &visible->ById(u"inner"));
  EXPECT_EQ(hidden->Press(160, 70), &hidden->ById(u"free"));
}

TEST(HitTest, ClipRectangleCutsAnAbsoluteBoxAndItsChildren) {
  // "box" is 100 x 100 at 10, 10 showing 30 to 70 across and 20 to 60 down; "child" covers it
  // whole. "flow" is in flow, where the clip does not apply.
  TInputPage page(
      u"<body style='margin:0'><div id=box style='position:absolute;left:10px;top:10px;width:100px;"
      u"height:100px;clip:rect(10px, 60px, 50px, 20px)'><div id=child style='height:100px'></div>"
      u"</div><div id=flow style='margin-top:200px;height:50px;clip:rect(0, 1px, 1px, 0)'></div>"
      u"</body>");
  using Ids = std::vector<std::string>;
  EXPECT_EQ(HitsAt(page, 50, 40), (Ids{"child", "box"}));
  EXPECT_EQ(HitsAt(page, 25, 40), Ids{});
  EXPECT_EQ(HitsAt(page, 50, 15), Ids{});
  EXPECT_EQ(HitsAt(page, 50, 65), Ids{});
  EXPECT_EQ(HitsAt(page, 100, 225), Ids{"flow"});
  EXPECT_EQ(page.Press(25, 40), page.Doc().Body());
  EXPECT_EQ(page.Press(50, 40), &page.ById(u"child"));
}

TEST(HitTest, TextIsAmongTheElementsAtAPointUnlessClippedAway) {
  const TInputPage page(
      u"<body style='margin:0'><p id=p style='margin:0'>hello</p><div id=clip "
      u"style='overflow:hidden;width:20px;height:20px'><div style='width:200px'>wide text "
      u"here</div></div></body>");
  const auto textAt = [&page](float X, float Y) -> const TElement* {
    const rtl::TRefPtr<IHtNodeList> list = page.Doc().ElementsFromPoint(X, Y);
    for (int32_t i = 0; i < list->GetCount(); ++i)
      if (auto* e = static_cast<TElement*>(list->GetNode(i)); e->IsText()) return e;
    return nullptr;
  };
  const TElement* text = textAt(5, 5);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Parent(), &page.ById(u"p"));
  EXPECT_EQ(textAt(300, 5), nullptr);
  EXPECT_NE(textAt(5, 25), nullptr);
  EXPECT_EQ(textAt(60, 25), nullptr);
}

TEST(HitTest, ShadowsReachIntoView) {
  TInputPage page(
      u"<body style='margin:0'><div id=plain style='width:50px;height:50px'></div><div "
      u"id=shadow style='width:50px;height:50px;box-shadow:-4px 10px 5px black'></div></body>");
  TSurface& surface = *page.Doc().Surface;
  // A view right of both boxes: only the shadow's 15 pixels reach it.
  surface.ClipRect = {60, 0, 200, 200};
  EXPECT_FALSE(page.ById(u"plain").InView());
  EXPECT_TRUE(page.ById(u"shadow").InView());
  surface.ClipRect = {66, 0, 200, 200};
  EXPECT_FALSE(page.ById(u"shadow").InView());
  // The body is always in view.
  EXPECT_TRUE(page.Doc().Body()->InView());
  EXPECT_TRUE(page.ById(u"plain").RectInView(rtl::TRect{60, 0, 70, 10}));
}

}  // namespace
}  // namespace vexo
