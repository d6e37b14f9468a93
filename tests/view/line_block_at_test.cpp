// Line blocks at points on painted pages: the element found for a tag and class with the climb to
// ancestors, the block nearest a point for the caret, and the point of a character.
#include <gtest/gtest.h>

#include "input_page.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo {
namespace {

using tests::TInputPage;

// Text in a bold run in a classed paragraph, one line at the top left.
const String kRuns =
    u"<body style='margin:0;font:16px Arimo'><div id=p class=hit style='width:300px'><b id=b>"
    u"<i id=i>Hello</i></b> world</div><div id=below style='height:40px'></div></body>";

// The element of the line block at the document point; null when none.
TElement* ElementAt(const TInputPage& Page, float X, float Y, const String& Tag, const String& Class) {
  THtLineBlock* block = nullptr;
  Page.Doc().GetLineBlockAt(X, Y, Tag, Class, block, false);
  return block ? block->E : nullptr;
}

TEST(LineBlockAt, TagsAndClassesClimbToAncestors) {
  const TInputPage page(kRuns);
  TElement* text = ElementAt(page, 5, 8, u"", u"");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->IsText());
  EXPECT_EQ(text->Parent(), &page.ById(u"i"));
  EXPECT_EQ(ElementAt(page, 5, 8, u"*", u""), &page.ById(u"i"));
  EXPECT_EQ(ElementAt(page, 5, 8, u"b", u""), &page.ById(u"b"));
  EXPECT_EQ(ElementAt(page, 5, 8, u"div", u""), &page.ById(u"p"));
  EXPECT_EQ(ElementAt(page, 5, 8, u"", u"hit"), &page.ById(u"p"));
  EXPECT_EQ(ElementAt(page, 5, 8, u"table", u""), nullptr);
  // Below the text the paragraphs answer as boxes; a block found so leaves Res to the caller.
  EXPECT_EQ(ElementAt(page, 5, 50, u"*", u""), &page.ById(u"below"));
  // The document's form takes control pixels and the same rules.
  EXPECT_EQ(page.Doc().GetElementAt(5, 8, u"*", u""), &page.ById(u"i"));
  EXPECT_EQ(page.Doc().GetElementAt(5, 8, u"", u"none"), nullptr);
}

TEST(LineBlockAt, AnAncestorWithoutBoxesEndsTheClimb) {
  const TInputPage page(kRuns);
  // The bold run loses its boxes (as a row of a table has none): the climb from the text stops
  // there instead of reading a missing box, and the paragraph answers for itself under the point.
  page.ById(u"b").LineBlocks.Clear();
  EXPECT_EQ(ElementAt(page, 5, 8, u"", u"hit"), &page.ById(u"p"));
  EXPECT_EQ(ElementAt(page, 5, 8, u"*", u""), &page.ById(u"i"));
}

TEST(LineBlockAt, DraggedElementsAreSkipped) {
  const TInputPage page(kRuns);
  EXPECT_EQ(ElementAt(page, 5, 8, u"i", u""), &page.ById(u"i"));
  page.ById(u"i").Flags.Include(efDragMoved);
  // "i" is refused and the search goes on: nothing else under the point has that tag.
  EXPECT_EQ(ElementAt(page, 5, 8, u"i", u""), nullptr);
  EXPECT_EQ(ElementAt(page, 5, 8, u"b", u""), &page.ById(u"b"));
}

TEST(LineBlockAt, NearestBlockForTheCaret) {
  // Two 60-pixel inline-blocks per 130-pixel line, three in all: two lines.
  const TInputPage page(
      u"<body style='margin:0'><div id=p style='width:130px;font-size:0'><img id=a style='width:60px;"
      u"height:20px'><img id=b style='width:60px;height:20px'><img id=c style='width:60px;height:20px'>"
      u"</div></body>");
  TElement& p = page.ById(u"p");
  const auto nearest = [&](float X, float Y) {
    THtLineBlock* block = p.GetNearestLineBlockAt(X, Y);
    return block ? block->E : nullptr;
  };
  TElement *a = &page.ById(u"a"), *b = &page.ById(u"b"), *c = &page.ById(u"c");
  EXPECT_EQ(nearest(10, 5), a);
  EXPECT_EQ(nearest(60, 5), a);  // on both ends: the earlier block wins
  EXPECT_EQ(nearest(61, 5), b);
  EXPECT_EQ(nearest(300, 5), b);
  EXPECT_EQ(nearest(300, 25), c);
  EXPECT_EQ(nearest(-50, -50), a);
  // Below the last line: the last block.
  EXPECT_EQ(nearest(0, 400), c);
  // An element without a flow answers its first run.
  EXPECT_EQ(a->GetNearestLineBlockAt(0, 0), a->FirstRun());
}

// The caret walks go on past the end of an inline-block's flow when nothing in it takes the caret.
TEST(LineBlockAt, CaretWalksLeaveAFlowWithoutCaretPlaces) {
  {
    // Below the last line, the last block is hidden (as collapsed white space is) and the only one
    // of its flow: the caret goes back to the text before the inline-block.
    const TInputPage page(
        u"<body style='margin:0;font:16px Arimo'><div id=p>xy<span id=s "
        u"style='display:inline-block'>z</span></div></body>");
    page.ById(u"s").SelfFlow->LastBlock->Flags.Include(trfHidden);
    THtLineBlock* block = page.ById(u"p").GetNearestLineBlockAt(0, 400);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->E, page.ById(u"p").E_(0));
  }
  {
    // On an empty inline-block inside another: the nearest element is the text after the outer one.
    const TInputPage page(
        u"<body style='margin:0;font:16px Arimo'><div id=p><span "
        u"style='display:inline-block'><span style='display:inline-block;"
        u"width:10px;height:10px'></span></span>xy</div></body>");
    TElement* caret = nullptr;
    int32_t position = -1;
    page.Doc().GetNearestElement(5, 5, caret, position);
    EXPECT_EQ(caret, page.ById(u"p").E_(1));
  }
}

TEST(LineBlockAt, NearestElementIsTheTextUnderThePoint) {
  const TInputPage page(u"<body style='margin:0;font:16px Arimo'><div id=t>ab cd</div></body>");
  TElement* text = page.ById(u"t").E_(0);
  TElement* caret = nullptr;
  int32_t position = -1;
  page.Doc().GetNearestElement(0, 8, caret, position);
  EXPECT_EQ(caret, text);
  EXPECT_EQ(position, text->FirstRun()->Start);
  page.Doc().GetNearestElement(200, 8, caret, position);
  EXPECT_EQ(caret, text);
  EXPECT_GT(position, text->FirstRun()->Start);
}

TEST(LineBlockAt, CharacterPointsOfAnInlineBlock) {
  const TInputPage page(
      u"<body style='margin:0'><div id=p style='padding:7px'><img id=m "
      u"style='width:60px;height:20px;margin-left:10px;vertical-align:top'></div></body>");
  TElement& m = page.ById(u"m");
  TElement& p = page.ById(u"p");
  const rtl::TRectF border = m.Rects(0);
  const float lineY = p.SelfFlow->GetLine(m.StartLine())->Y;
  EXPECT_EQ(m.CharPoint(1, false), (rtl::TPointF{m.GetRealLeft() + border.Left, p.GetPageY() + lineY}));
  EXPECT_EQ(m.CharPoint(2, false), (rtl::TPointF{m.GetRealLeft() + border.Right + 1, p.GetPageY() + lineY}));
  EXPECT_FLOAT_EQ(m.CharPoint(1, false).X, 17);
  EXPECT_FLOAT_EQ(m.CharPoint(2, false).X, 78);
  // A block answers its content corner.
  EXPECT_EQ(p.CharPoint(1, false),
            (rtl::TPointF{static_cast<float>(p.GetPageX()), static_cast<float>(p.GetPageY())}));
}

}  // namespace
}  // namespace vexo
