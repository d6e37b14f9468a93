// Box building on parsed documents: the boxes each display contributes, their reuse, widths and
// flags, the order of generated content, and the marks cleared before layout.
#include <gtest/gtest.h>

#include <vector>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

// Builds the boxes of small inline documents and checks the resulting box lists, flags, sizes and
// chain order. A test first calls Build, which parses, styles and builds boxes into the shared
// Doc; E and Box then look up elements and their boxes in it, and ChainElements turns a flow's
// linked blocks into a list that can be compared. Some tests go on to alter a style or a flag by
// hand and run the next step again on the same Doc.
class BoxBuilding : public ::testing::Test {
 protected:
  // Assigning Doc destroys the previous document, so references from E or Box taken before a
  // second Build no longer hold. Width is the layout width in pixels.
  void Build(const String& Body, float Width = 800) {
    Doc = ParseAndStyle(u"<body style='margin:0'>" + Body, Width);
    BuildBoxes(*Doc);
  }
  TElement& E(const String& Id) {
    TElement* element = Doc->GetElementbyId(Id);
    EXPECT_NE(element, nullptr);
    return *element;
  }
  static THtLineBlock& Box(TElement& Element, int32_t Index) { return *Element.LineBlocks.GetBlock(Index); }
  // The elements of the flow's chain, in order.
  static std::vector<TElement*> ChainElements(const TFlow& Flow) {
    std::vector<TElement*> elements;
    // The walk lists one entry per box, not per element, so an element with a start and an end box
    // appears twice.
    for (THtLineBlock* b = Flow.FirstBlock; b; b = b->NextBlock())
      elements.push_back(b->E);
    return elements;
  }

  std::unique_ptr<THtDocument> Doc;
};

TEST_F(BoxBuilding, EachDisplayContributesItsBoxes) {
  Build(
      u"<div id=p><div id=b></div><span id=s></span><div id=n style='display:none'></div>"
      u"<div id=f style='float:left;width:40px'></div></div>");
  TElement& p = E(u"p");
  EXPECT_EQ(E(u"b").LineBlocks.Count(), 1);
  EXPECT_TRUE(Box(E(u"b"), 0).Flags.Contains(trfBlock));
  ASSERT_EQ(E(u"s").LineBlocks.Count(), 2);
  EXPECT_TRUE(Box(E(u"s"), 0).Flags.Contains(trfInlineStart));
  EXPECT_TRUE(Box(E(u"s"), 0).Flags.Contains(trfProhibitRightBreak));
  EXPECT_TRUE(Box(E(u"s"), 1).Flags.Contains(trfInlineEnd));
  EXPECT_EQ(Box(E(u"s"), 0).Bidi, bdNeutral);
  EXPECT_EQ(E(u"n").LineBlocks.Count(), 0);
  EXPECT_TRUE(Box(E(u"f"), 0).Flags.Contains(trfOutofFlow));
  ASSERT_NE(p.SelfFlow, nullptr);
  // s stands here twice, for its start and end boxes; n contributes nothing, and the float keeps
  // its source position after s although it is out of the flow.
  EXPECT_EQ(ChainElements(*p.SelfFlow), (std::vector<TElement*>{&E(u"b"), &E(u"s"), &E(u"s"), &E(u"f")}));
}

TEST_F(BoxBuilding, BoxesAreReusedAndAHiddenElementKeepsItsOwn) {
  Build(u"<div id=b></div><span id=s></span>");
  THtLineBlock* block = &Box(E(u"b"), 0);
  THtLineBlock* start = &Box(E(u"s"), 0);
  // The computed style is changed in place with no new style pass, so the rebuilds below see the
  // element as hidden.
  E(u"b").Style()->fDisplay = dsNone;
  BuildBoxes(*Doc);
  // The second rebuild would expose boxes being appended instead of reused: s must still have 2,
  // not 4 or 6.
  BuildBoxes(*Doc);
  EXPECT_EQ(E(u"s").LineBlocks.Count(), 2);
  EXPECT_EQ(&Box(E(u"s"), 0), start);
  ASSERT_EQ(E(u"b").LineBlocks.Count(), 1);
  EXPECT_EQ(&Box(E(u"b"), 0), block);
}

// An empty inline still has a content area: its background and borders paint as a filled one's.
TEST_F(BoxBuilding, EmptyInlineBoxesHoldTheirSidesAndContentArea) {
  Build(
      u"<style>span{margin:0 4px 0 3px;border:2px solid;padding:5px 0 5px 5px}</style>"
      u"<span id=s></span><span id=t>x</span>");
  TElement& s = E(u"s");
  EXPECT_FLOAT_EQ(Box(s, 0).Width, 10);  // margin 3 + border 2 + padding 5
  EXPECT_FLOAT_EQ(Box(s, 1).Width, 6);   // margin 4 + border 2 + padding 0
  for (int32_t i : {0, 1}) {
    EXPECT_GT(Box(s, i).Height, 4);  // more than the borders
    // t has the same style but holds text, so its boxes give the expected height and ascent
    // without relying on font metrics.
    EXPECT_FLOAT_EQ(Box(s, i).Height, Box(E(u"t"), i).Height);
    EXPECT_FLOAT_EQ(Box(s, i).Ascent, Box(E(u"t"), i).Ascent);
  }
}

TEST_F(BoxBuilding, GeneratedContentSurroundsTheChildren) {
  Build(
      u"<style>#p::before{content:'a';display:block} #p::after{content:'z';display:block}</style>"
      u"<div id=p><div id=c></div></div>");
  TElement& p = E(u"p");
  auto* before = dynamic_cast<TElement*>(p.Before);
  auto* after = dynamic_cast<TElement*>(p.After);
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  ASSERT_NE(p.SelfFlow, nullptr);
  const std::vector<TElement*> chain = ChainElements(*p.SelfFlow);
  // Guards the index and the front and back accesses below.
  ASSERT_GE(chain.size(), 3u);
  EXPECT_EQ(chain.front(), before);
  EXPECT_EQ(chain[1], &E(u"c"));
  EXPECT_EQ(chain.back(), after);
}

TEST_F(BoxBuilding, InlineBlocksMayBreakAroundThemWhereTheirTextWraps) {
  const struct {
    const char16_t* WhiteSpace;
    bool Breaks;
  } cases[] = {
      {u"normal", true}, {u"pre-line", true}, {u"pre-wrap", true}, {u"nowrap", false}, {u"pre", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.WhiteSpace));
    // The white-space value sits on the inline-block itself while the body keeps its default, so
    // the break flags are seen to follow the element's own value.
    Build(String(u"<div id=i style='display:inline-block;height:30px;margin-top:4px;border-top:3px solid;"
                 u"white-space:") +
          c.WhiteSpace + u"'></div>");
    const THtLineBlock& box = Box(E(u"i"), 0);
    EXPECT_EQ(box.Flags.Contains(trfBreakBefore), c.Breaks);
    EXPECT_EQ(box.Flags.Contains(trfBreakAfter), c.Breaks);
    // Without children the baseline is the bottom of the border box: 4 + 3 + 30 - 4 - 3.
    EXPECT_FLOAT_EQ(box.Height, 37);
    EXPECT_FLOAT_EQ(box.Ascent, 30);
  }
}

TEST_F(BoxBuilding, AFloatHoldsItsBlockContainerOpen) {
  Build(
      u"<div id=c style='display:inline-block'><div style='float:left;width:90px;margin:0 5px'></div></div>");
  // The float is the only content, so the width comes from its margin box: 90 + 5 + 5.
  EXPECT_FLOAT_EQ(E(u"c").MinContentWidth, 100);
}

TEST_F(BoxBuilding, TrailingHiddenBoxesLeaveTheChain) {
  Build(u"<div id=p><div id=a></div><span id=h></span></div>");
  TFlow& flow = *E(u"p").SelfFlow;
  // Both the start and the end box must be hidden for the whole of h to drop off the tail.
  for (int32_t i : {0, 1})
    Box(E(u"h"), i).Flags.Include(trfHidden);
  E(u"p").BeforeCalcLayout();
  // The tail moves back over h's two boxes to a's, whose next link is cut as well.
  EXPECT_EQ(flow.LastBlock, &Box(E(u"a"), 0));
  EXPECT_EQ(Box(E(u"a"), 0).NextBlock(), nullptr);
  EXPECT_EQ(flow.FirstNonPrintedBlock, flow.FirstBlock);
  EXPECT_EQ(E(u"p").StartPage, -1);
}

}  // namespace
}  // namespace vexo::tests
